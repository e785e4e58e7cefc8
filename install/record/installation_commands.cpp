// SPDX-License-Identifier: MIT
#include "install/record/installation_commands.h"

#include "install/record/host_walk.h"
#include "install/record/uninstall.h"
#include "platform/file/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace corvex::install {

namespace {

// Lists the registered installations and compares one of them with its record. RunVerify turns the
// name it is given into a DOS path, takes the shared lock and keeps it until it returns, then
// passes each recorded file to Check. When the trusted record is refused although the installation
// is registered, it goes on with the registered copy. Differences go to out and reasons for not
// checking to err; the status is 0 for no difference, 1 for a difference or failure and 2 when no
// installation is found.
bool LooksLikeDosPath(std::string_view dir) {
    return dir.size() >= 2 && dir[1] == ':' &&
           ((dir[0] >= 'A' && dir[0] <= 'Z') || (dir[0] >= 'a' && dir[0] <= 'z'));
}

// What the installed file at path is now, against its record's latest line.
enum class Found { Same, Changed, Missing };

// Walks to the parent directory once and then works relative to its descriptor, so the stat and
// the open look in the same directory. The size is compared before the digest, which has to read
// the whole file. The recorded stamp is not compared: a file with only a new date is Same. The
// path must have a canonical form, since the result is dereferenced.
Found Check(const dos::DosServices& dos, const RecordedFile& file, const WalkAnchors& anchors) {
    WalkedPath at;
    switch (WalkToParent(dos, *CanonicalDosPath(file.path), at, &anchors)) {
    case WalkOutcome::Reached:
        break;
    case WalkOutcome::Missing:
        return Found::Missing;
    // Only a missing parent proves the file gone; any other outcome of the walk is reported as a
    // change.
    default:
        return Found::Changed;
    }
    struct stat st {};
    // A symbolic link is looked at itself and then fails the regular file test, so it counts as
    // changed even when its target has the recorded contents.
    if (::fstatat(at.parent.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Found::Missing : Found::Changed;
    if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) != file.size)
        return Found::Changed;
    // The name may have been given to something else since the stat: O_NOFOLLOW refuses a link,
    // and O_NONBLOCK keeps the open from hanging on a FIFO.
    const int fd =
        ::openat(at.parent.get(), at.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Found::Changed;
    const std::optional<std::uint64_t> digest = file::DigestOfFile(fd);
    ::close(fd);
    // An absent digest equals no recorded one, so a file that cannot be read through counts as
    // changed.
    return digest == file.digest ? Found::Same : Found::Changed;
}

} // namespace

std::optional<std::string> InstallationDirectory(const dos::DosServices& dos, std::string_view dir,
                                                 std::ostream& err, std::string_view program) {
    // A letter and a colon are enough for a DOS path, so "C:APPS" is one. Anything else is a host
    // path, taken from the current directory when relative.
    if (!LooksLikeDosPath(dir)) {
        std::error_code ec;
        const std::filesystem::path host =
            std::filesystem::absolute(std::filesystem::path(dir), ec);
        std::optional<std::string> onDrive =
            ec ? std::nullopt : dos.ToDosPath(host.lexically_normal());
        if (!onDrive)
            err << program << ": " << dir << " is on none of the drives (see CORVEX_DRIVES)\n";
        return onDrive;
    }
    // Named as the installation was given it ("C:\APPS\..\CORVEX"), the
    // directory its record names.
    if (std::optional<std::string> full = FullDosPath(dos, dir))
        return full;
    return std::string(dir);
}

namespace {

// A value as --list shows it: a control character (a tab, an escape
// sequence from a disk's setup file) as "?", so that each line keeps its
// three columns and nothing reaches the terminal but text.
std::string Shown(std::string_view value) {
    std::string shown(value);
    // The cast matters where char is signed: a byte such as 0xE9 would be negative, fall below
    // 0x20 and be replaced.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return shown;
}

} // namespace

int RunList(const InstallRegistry& registry, std::ostream& out, std::ostream& err,
            std::string_view program) {
    for (const RegisteredInstallation& entry : registry.List())
        out << Shown(entry.destination) << '\t' << Shown(entry.product) << '\t' << Shown(entry.date)
            << '\n';
    // Flushed before the test, so that a failure to write the buffered lines still changes the
    // status.
    out.flush();
    if (!out) {
        err << program << ": write error: " << std::strerror(errno) << '\n';
        return 1;
    }
    return 0;
}

int RunVerify(const dos::DosServices& dos, const InstallRegistry& registry, std::string_view dir,
              std::ostream& out, std::ostream& err, std::string_view program,
              std::chrono::milliseconds lockWait) {
    const std::optional<std::string> dosDir = InstallationDirectory(dos, dir, err, program);
    if (!dosDir)
        return 2;
    // An installation or removal under way is waited for: until it ends its
    // record names files still to come, or files already gone.
    const dos::DosResult<std::filesystem::path> hostDir = dos.ToHostPath(*dosDir);
    if (!hostDir.Ok()) {
        err << program << ": " << *dosDir << " is no registered installation\n";
        return 2;
    }
    bool busy = false;
    std::string error;
    const std::optional<InstallLock> lock = InstallLock::Take(
        registry, hostDir.value, lockWait, busy, error, InstallLock::Mode::Shared);
    if (!lock) {
        err << program << ": "
            << (busy ? "another installation or removal of " + *dosDir +
                           " is under way; nothing was checked, try again when it has ended"
                     : error)
            << '\n';
        return 1;
    }
    error.clear();
    int status = 0;
    const std::optional<TrustedRecord> trusted =
        ReadTrustedRecord(dos, *dosDir, registry, error, status);
    if (!trusted) {
        // Status 2 means there is nothing registered to check; any other status goes on to the
        // registered copy.
        if (status == 2) {
            err << program << ": " << *dosDir << " is no registered installation\n";
            return 2;
        }
        // The record in the destination is what differs: that is a
        // difference too, and the files are still checked against the
        // registered record when it can be read.
        std::optional<RegisteredInstallation> entry = registry.Find(hostDir.value);
        if (!entry) {
            err << program << ": " << error << '\n';
            return 1;
        }
        // A drive's root already ends in a backslash: "C:\" gives C:\INSTALL.LOG, and "C:\CORVEX"
        // gives C:\CORVEX\INSTALL.LOG.
        out << "changed " << *dosDir << (dosDir->back() == '\\' ? "" : "\\") << kInstallRecordName
            << '\n';
        // If this cannot be opened, text stays empty and fails to parse for want of a signature,
        // so only the record's own line is printed.
        const int fd = ::open(registry.RecordPath(entry->key).c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        std::string text;
        if (fd >= 0) {
            char buffer[65536];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            ::close(fd);
        }
        WalkAnchors anchors;
        // The entry was found by host directory, which another DOS path may also lead to. Its
        // anchors are used only when both DOS paths agree; otherwise the walk gets an empty list.
        if (CanonicalDosPath(entry->destination) == CanonicalDosPath(*dosDir)) {
            anchors = entry->directories;
            anchors.push_back(WalkAnchor{*CanonicalDosPath(*dosDir), entry->host});
        }
        // The parser refuses a last line without its line break, so a line cut short is dropped
        // first.
        if (const std::optional<InstallRecord> record =
                ParseInstallRecord(WholeLines(text), nullptr)) {
            for (const RecordedFile& file : record->files) {
                const Found found = Check(dos, file, anchors);
                if (found != Found::Same)
                    out << (found == Found::Missing ? "missing " : "changed ") << file.path << '\n';
            }
        }
        out.flush();
        // The changed record is a difference in itself, so the status is 1 even when every file
        // matches.
        return 1;
    }
    // A missing INSTALL.LOG counts as a difference before any file is looked at.
    bool differs = trusted->readableMissing;
    if (trusted->readableMissing)
        out << "missing " << trusted->recordPath << '\n';
    for (const RecordedFile& file : trusted->record.files) {
        const Found found = Check(dos, file, trusted->anchors);
        if (found == Found::Same)
            continue;
        differs = true;
        out << (found == Found::Missing ? "missing " : "changed ") << file.path << '\n';
    }
    out.flush();
    if (!out) {
        err << program << ": write error: " << std::strerror(errno) << '\n';
        return 1;
    }
    return differs ? 1 : 0;
}

} // namespace corvex::install
