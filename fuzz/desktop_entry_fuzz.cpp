// SPDX-License-Identifier: MIT
// Program Manager's desktop entries for any group name, description, command
// line and icon file: an entry it writes reads back (with a reader written
// from the published format) as exactly its own keys, once each, and each
// value as the text it carries: the description (or, when that leaves
// nothing, the program's title) with the control characters a value cannot
// hold left out, the command that starts the item, the group's name as the
// only keyword, and the command line.
//
// Input: the group name, the description, the command line and the icon file,
// each after a byte giving its length, then the item's number.

#include "fuzz/fuzz_support.h"
#include "platform/dos/dos_services.h"
#include "progman/file_names.h"
#include "progman/menu_files.h"
#include "progman/tests/desktop_reader.h"

#include <QCoreApplication>
#include <QString>

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace progman = corvex::progman;

namespace {

// The text with the control characters (Unicode's, C1 included) other than
// line feed, tab and carriage return left out, as a value carries it.
QString ValueText(const QString& text) {
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (c.category() != QChar::Other_Control || u == '\n' || u == '\t' || u == '\r') {
            out += c;
        }
    }
    return out;
}

// The first element of a list value, its escapes read.
QString FirstElement(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value[i];
        if (c == QLatin1Char(';')) {
            break;
        }
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            c = value[++i];
            c = c == QLatin1Char('s')   ? QChar(' ')
                : c == QLatin1Char('n') ? QChar('\n')
                : c == QLatin1Char('t') ? QChar('\t')
                : c == QLatin1Char('r') ? QChar('\r')
                                        : c;
        }
        out += c;
    }
    return out;
}

struct Desk {
    fs::path root;
    progman::MenuDirs dirs;
    corvex::dos::DosServices dos;
};

Desk& TheDesk() {
    static int argc = 1;
    static char name[] = "desktop_entry_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Desk desk = [] {
        const fs::path& root = corvex::fuzz::ScratchDirectory("desktop");
        fs::create_directories(root / "c" / "CORVEX");
        for (const char* dir : {"applications", "desktop-directories", "merged"}) {
            fs::create_directories(root / dir);
        }
        std::ofstream(root / "c" / "CORVEX" / "CORVEX.EXE") << "#!/bin/sh\n";
        ::chmod((root / "c" / "CORVEX" / "CORVEX.EXE").c_str(), 0755);
        std::ofstream(root / "c" / "CORVEX" / "README.TXT") << "text\n";
        corvex::dos::DriveMap drives;
        drives.Set('C', root / "c");
        progman::MenuDirs dirs{QString::fromStdString((root / "applications").string()),
                               QString::fromStdString((root / "desktop-directories").string()),
                               QString::fromStdString((root / "merged").string())};
        return Desk{root, dirs, corvex::dos::DosServices(drives, root / "c")};
    }();
    return desk;
}

QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Desk& desk = TheDesk();
    corvex::fuzz::ByteReader in(data, size);
    progman::Group group;
    group.name = Utf8(in.Text(40));
    progman::Item item;
    item.description = Utf8(in.Text(80));
    item.commandLine = Utf8(in.Text(80));
    item.iconFile = Utf8(in.Text(40));
    item.number = 1 + in.Byte();
    group.items.push_back(item);

    progman::MenuFiles files(desk.dirs, desk.dos);
    const QString path =
        desk.dirs.applications + QLatin1Char('/') + progman::ItemFileName(group.name, item.number);
    QFile::remove(path);
    if (!files.WriteItem(group, item)) {
        return 0;
    }
    const auto keys = progman::testing::ReadEntry(path);
    QFile::remove(path);
    FUZZ_CHECK(keys.has_value());
    std::set<QString> names;
    for (const auto& [key, value] : *keys) {
        names.insert(key);
    }
    FUZZ_CHECK(names == (std::set<QString>{"Type", "Version", "Name", "Exec", "Icon", "Keywords",
                                           "X-Corvex-Progman-Command"}));

    QString title = ValueText(item.description);
    if (title.isEmpty()) {
        title = ValueText(progman::ProgramTitle(item.commandLine));
    }
    FUZZ_CHECK(!title.isEmpty());
    FUZZ_CHECK(progman::testing::ReadValue(keys->at("Name")) == title);

    const auto launch = progman::ItemLaunch(item, desk.dos);
    FUZZ_CHECK(launch.has_value());
    // The writer refuses a command with a control character, so every
    // command that was written starts exactly the item's file.
    FUZZ_CHECK(ValueText(item.commandLine) == item.commandLine);
    FUZZ_CHECK(progman::testing::ReadExec(keys->at("Exec")) == launch);
    FUZZ_CHECK(FirstElement(keys->at("Keywords")) == ValueText(group.name));
    FUZZ_CHECK(progman::testing::ReadValue(keys->at("X-Corvex-Progman-Command")) ==
               ValueText(item.commandLine));
    return 0;
}
