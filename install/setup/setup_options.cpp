// SPDX-License-Identifier: MIT
#include "install/setup/setup_options.h"

#include "platform/dos/ascii.h"

#include <QtGlobal>

#include <functional>
#include <string_view>

namespace corvex::install {
namespace {

using Apply = std::function<std::string(SetupOptions&, const std::string& value)>;

// One row of the option table. The parser reads takesValue before it calls apply, but checks
// unattendedOnly only once all arguments are read, so --dest may stand before --unattended.
struct OptionEntry {
    std::string_view name;
    bool takesValue;
    bool unattendedOnly;
    Apply apply; // gives an error text, or an empty one
};

// Appends one disk per call, so --disk may be repeated for different ids. Only the first equals
// sign divides the value: "A=/x=y" gives disk A the directory "/x=y".
std::string AddDisk(SetupOptions& o, const std::string& value) {
    // Requiring the sign at index 1 refuses "=DIR", "AB=DIR" and a value with no sign at all,
    // where find gives npos. The size test refuses "A=", which has no directory.
    const std::size_t eq = value.find('=');
    if (eq != 1 || value.size() < 3)
        return "--disk wants ID=DIR, a disk id of one character and a directory, not '" + value +
               "'";
    // The id is folded before it is compared and stored, so "a=X" and "A=Y" count as the same disk
    // and the second is refused rather than replacing the first.
    const char id = dos::FoldCase(value[0]);
    for (const auto& [given, dir] : o.disks)
        if (given == id)
            return std::string("--disk ") + id + " is given twice";
    o.disks.emplace_back(id, value.substr(2));
    return {};
}

// Names are matched whole, so an abbreviation such as "--unatt" is unknown. The rows that set
// o.mode overwrite each other; ParseSetupOptions notes the mode after each row and settles the
// final one itself. A repeated --dest, --uninstall or --verify keeps its last value.
const OptionEntry kOptions[] = {
    {"--unattended", false, false,
     [](SetupOptions& o, const std::string&) {
         o.mode = SetupOptions::Mode::Unattended;
         return std::string();
     }},
    {"--dest", true, true,
     [](SetupOptions& o, const std::string& v) {
         if (v.empty())
             return std::string("--dest wants a directory");
         // The length is counted in bytes, and a value of exactly kMaxDestDir still passes.
         if (v.size() > kMaxDestDir)
             return "--dest takes at most " + std::to_string(kMaxDestDir) +
                    " characters, as the directory dialog does";
         o.dest = v;
         return std::string();
     }},
    {"--keep-newer", false, true,
     [](SetupOptions& o, const std::string&) {
         o.keepNewer = true;
         return std::string();
     }},
    {"--disk", true, true, AddDisk},
    {"--uninstall", true, false,
     [](SetupOptions& o, const std::string& v) {
         // An empty directory must be refused here: the parser takes a non-empty uninstallDir as
         // the sign that the command was given, so an empty one would go unnoticed. The same holds
         // for --verify and verifyDir.
         if (v.empty())
             return std::string("--uninstall wants the directory of an installation");
         o.uninstallDir = v;
         return std::string();
     }},
    {"--list", false, false,
     [](SetupOptions& o, const std::string&) {
         o.list = true;
         return std::string();
     }},
    {"--verify", true, false,
     [](SetupOptions& o, const std::string& v) {
         if (v.empty())
             return std::string("--verify wants the directory of an installation");
         o.verifyDir = v;
         return std::string();
     }},
    {"--help", false, false,
     [](SetupOptions& o, const std::string&) {
         o.mode = SetupOptions::Mode::Help;
         return std::string();
     }},
    {"-h", false, false,
     [](SetupOptions& o, const std::string&) {
         o.mode = SetupOptions::Mode::Help;
         return std::string();
     }},
    {"--version", false, false,
     [](SetupOptions& o, const std::string&) {
         o.mode = SetupOptions::Mode::Version;
         return std::string();
     }},
};

// The result carries default options beside the error, nothing of what was parsed before it.
ParsedOptions Refuse(std::string text, std::string_view program) {
    ParsedOptions p;
    p.error = std::move(text) + " (" + std::string(program) + " --help lists the options)";
    return p;
}

} // namespace

// Works in two passes: the loop applies the arguments from left to right and stops at the first
// error, then the code below it decides the mode from what was collected. Conflicts between
// options are judged only in the second part, so the order in which options are given does not
// matter to them.
ParsedOptions ParseSetupOptions(std::span<const std::string> args, std::string_view program) {
    ParsedOptions parsed;
    SetupOptions& o = parsed.options;
    // These flags stay set once raised, because o.mode holds only the latest option's mode: after
    // "--help --unattended" it reads Unattended, yet help must still win.
    bool unattended = false;
    bool help = false;
    bool version = false;
    // The first option given that makes sense only with --unattended, kept by name for the error
    // message. It views a name in kOptions, which lives as long as the program.
    std::string_view needsUnattended;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" ends the options; the program takes no other arguments.
        if (arg == "--") {
            // Whatever follows "--" is refused, even a known option; a "--" at the very end is
            // accepted.
            if (i + 1 < args.size())
                return Refuse("unexpected argument '" + args[i + 1] + "'", program);
            break;
        }
        // Only a long option is split, at its first equals sign: "--disk=A=/x" gives the name
        // "--disk" and the value "A=/x". "-h=x" stays whole and is then unknown.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.starts_with("--") && eq != std::string::npos
                                          ? std::string_view(arg).substr(0, eq)
                                          : std::string_view(arg);
        const OptionEntry* entry = nullptr;
        // The names in the table are unique, so running on after a match cannot change the entry
        // found.
        for (const OptionEntry& e : kOptions)
            if (e.name == name)
                entry = &e;
        if (!entry)
            return Refuse(arg.starts_with("-") ? "unknown option '" + arg + "'"
                                               : "unexpected argument '" + arg + "'",
                          program);
        std::string value;
        if (entry->takesValue) {
            // The name is shorter than the argument just when a value is attached. "--dest="
            // therefore yields an empty value, which its row refuses, and does not reach for the
            // next argument.
            if (eq != std::string::npos && name.size() != arg.size()) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value whatever it looks like, and the
                // increment keeps the loop from reading it again as an option: in "--dest --list"
                // the directory is "--list".
                value = args[++i];
            } else {
                return Refuse(std::string(entry->name) + " wants a value", program);
            }
        } else if (name.size() != arg.size()) {
            // Without this "--list=yes" would be accepted and its value silently dropped.
            return Refuse(std::string(entry->name) + " takes no value", program);
        }
        if (std::string error = entry->apply(o, value); !error.empty())
            return Refuse(error, program);
        // Must run after apply, which is what sets the mode for this argument.
        help = help || o.mode == SetupOptions::Mode::Help;
        version = version || o.mode == SetupOptions::Mode::Version;
        unattended = unattended || o.mode == SetupOptions::Mode::Unattended;
        if (entry->unattendedOnly && needsUnattended.empty())
            needsUnattended = entry->name;
    }
    // --help wins over everything else, then --version.
    if (help || version) {
        // Returning here skips the checks on combinations, so "--help --keep-newer" shows the
        // help. An error inside the loop has already returned by now: "--help --bogus" is still
        // refused.
        o.mode = help ? SetupOptions::Mode::Help : SetupOptions::Mode::Version;
        return parsed;
    }
    // The commands on installations made already stand alone.
    const std::pair<bool, SetupOptions::Mode> commands[] = {
        {!o.uninstallDir.empty(), SetupOptions::Mode::Uninstall},
        {o.list, SetupOptions::Mode::List},
        {!o.verifyDir.empty(), SetupOptions::Mode::Verify},
    };
    // Runs parallel to commands, index by index; a command added to one must be added to the other
    // at the same place.
    const char* const names[] = {"--uninstall", "--list", "--verify"};
    int given = 0;
    const char* first = nullptr;
    // The first command is the first in table order, not on the command line: "--verify X
    // --uninstall Y" is refused in the name of --uninstall. A command repeated counts once, since
    // only its stored result is looked at.
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        if (commands[i].first) {
            ++given;
            if (first == nullptr) {
                first = names[i];
                o.mode = commands[i].second;
            }
        }
    }
    if (given > 0) {
        // The unattended-only options are tested as well as --unattended itself, so "--list
        // --keep-newer" is refused here and does not get the message that asks for --unattended.
        if (given > 1 || unattended || !needsUnattended.empty())
            return Refuse(std::string(first) + " takes no other option", program);
        return parsed;
    }
    // Sets the mode afresh, with no command, help or version left to consider: no --unattended
    // means the windows.
    o.mode = unattended ? SetupOptions::Mode::Unattended : SetupOptions::Mode::Windowed;
    if (!needsUnattended.empty() && !unattended)
        return Refuse(std::string(needsUnattended) + " needs --unattended", program);
    return parsed;
}

// The macro marks the literal for translation and returns it unchanged, so %1 is still in the
// result for the caller to fill in. The text is written by hand, so a change to kOptions needs one
// here too. Inside the raw string a closing parenthesis followed directly by a double quote would
// end it.
std::string SetupUsageText() {
    // %1 stands for the program as it was started.
    return QT_TRANSLATE_NOOP("corvex-install", R"(Usage: %1
       %1 --unattended [--dest DIR] [--keep-newer]
           [--disk ID=DIR]...
       %1 --uninstall DIR
       %1 --list | --verify DIR
       %1 -h | --help | --version

Installs the program described by the setup information file APPSETUP.INF,
found (name in any letter case) in the current directory, the Windows
directory C:\WINDOWS, the system directory C:\WINDOWS\SYSTEM, this program's
own directory, then the directories of PATH. Without options it asks in its
windows for the destination directory and whether newer files are kept, and
shows the copying in a progress dialog.

  --unattended    install with no window and no question, for scripts:
                  every message the dialogs would show is printed on standard
                  error as one line "PROGRAM: TEXT", PROGRAM being the name
                  this program was started by; progress goes there too (one
                  line rewritten on a terminal, a line per file otherwise).
                  Too little disk space or any file copy error ends the run,
                  as Exit in its dialog would. A Program Manager group that
                  could not be made (no session bus, or Program Manager does
                  not answer) is a line "PROGRAM: Group NAME not made: ...";
                  the files are installed, and the run still completes with
                  status 0.
  --dest DIR      the destination directory (a DOS path such as C:\CORVEX, at
                  most 64 characters, taken in capitals); without it, the
                  directory the setup file proposes. A disk's directory, one
                  inside it or one holding it is refused
  --keep-newer    leave alone existing files that are as new as those on the
                  disk or newer ("Don't overwrite existing files that are
                  newer."); without it every file is installed
  --disk ID=DIR   look for a missing disk ID in DIR (a DOS path, or a
                  directory of this system on one of the drives), for that
                  disk alone: the other disks are still looked for from the
                  directory the run started in; without one a missing disk's
                  file is reported missing
  --uninstall DIR remove the installation in DIR (a DOS path such as
                  C:\CORVEX, or a directory of this system on one of the
                  drives) by its install record, which every installation
                  registers in ~/.local/share/corvex/installs and writes as
                  INSTALL.LOG there: the files still as installed, the
                  directories it made once empty, its Program Manager
                  groups, then the record. A file changed since it was
                  installed is kept and named. A directory that is no
                  registered installation, or whose INSTALL.LOG differs
                  from the registered record, has nothing removed.
  --list          print one line per registered installation: its
                  destination, the product name and the date (UTC), with
                  tabs between
  --verify DIR    compare the installation in DIR with its registered
                  record, one line per difference: "changed PATH",
                  "missing PATH"
  -h, --help      print this text
  --version       print the program's version

Drives: CORVEX_DRIVES maps drive letters to directories, for example
"C=/srv/dos/c;A=/media/disk1" (without it C is ~/.local/share/corvex/drive_c
and Z is /).

Exit status: 0 the installation completed; 1 the user left before it
completed; 2 the start-up failed (no setup file, no display, a bad option) or
the copying could not complete for an error. With --uninstall: 0 the
installation is removed (changed files kept), 1 it could not be (or
another installation or removal of DIR was under way). With --verify: 0
everything is as installed, 1 something differs (or another installation or
removal of DIR was under way: nothing was checked), 2 DIR is no registered
installation.
)");
}

// Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole text is kept.
// "/opt/bin/setup" gives "setup"; a null pointer, an empty text or one ending in a slash leaves
// nothing, and kSetupProgramName stands in.
std::string ProgramNameOf(const char* argv0) {
    const std::string_view started = argv0 ? argv0 : "";
    const std::string_view name = started.substr(started.find_last_of('/') + 1);
    return name.empty() ? std::string(kSetupProgramName) : std::string(name);
}

} // namespace corvex::install
