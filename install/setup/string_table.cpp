// SPDX-License-Identifier: MIT
#include "install/setup/string_table.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace corvex::install {
namespace {

// A text of the table, or a key or name of the setup file (`shown` false),
// which stays as written in every language.
struct Entry {
    int id;
    // The English wording is also the key the catalogue is searched by, so a changed wording loses
    // its translation until the catalogue has the new one.
    const char* text;
    bool shown = false;
};

// Ids must be unique, since the search stops at the first match; their order is free.
// QT_TRANSLATE_NOOP only marks a literal for the translation tools, under the context that
// Translated has to pass. Keys leave the flag at false: translated, they would no longer match the
// setup file.
constexpr Entry kTable[] = {
    {301, "infofile.filename"},
    {302, "infofile.appname"},
    {317, QT_TRANSLATE_NOOP("StringTable", "Copying %s"), true},
    {319, QT_TRANSLATE_NOOP("StringTable", "Install is copying files..."), true},
    {329, "disks"},
    {332, "app.copy.appstuff"},
    {354, "progman.groups"},
    {359,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Insufficient disk space; exit Install and delete one or more files to increase "
         "available disk space.\n"),
     true},
    {372,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Cannot find the APPSETUP.INF file necessary to run Install; check to ensure that the "
         "file is on the default path."),
     true},
    {393,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Insufficient memory to run Install; close one or more Windows applications to "
         "increase available memory and try again."),
     true},
    {431, QT_TRANSLATE_NOOP("StringTable", "Building Program Manager Groups..."), true},
    {432,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "The installation is not yet complete.\nAre you sure you want to exit Install ?"),
     true},
    {433, QT_TRANSLATE_NOOP("StringTable", "Install Error"), true},
    {434, "needed.space.minspace"},
    {435,
     QT_TRANSLATE_NOOP("StringTable", "Insufficent disk space on\nspecified destination drive."),
     true},
    {436, "appsetup.inf"},
    {437, "data.defdir"},
    {438, QT_TRANSLATE_NOOP("StringTable", "The installation is complete."), true},
    {439, "dialog.caption"},
    {20000, QT_TRANSLATE_NOOP("StringTable", "DOS Error #%d"), true},
    {20002, QT_TRANSLATE_NOOP("StringTable", "File not found; unable to copy file"), true},
    {20003, QT_TRANSLATE_NOOP("StringTable", "Path not found; unable to copy file"), true},
    {20004, QT_TRANSLATE_NOOP("StringTable", "Too many open files"), true},
    {20005, QT_TRANSLATE_NOOP("StringTable", "Access denied; unable to copy file"), true},
    {20008, QT_TRANSLATE_NOOP("StringTable", "Insufficient memory"), true},
    {20015, QT_TRANSLATE_NOOP("StringTable", "Disk drive invalid"), true},
    {20029, QT_TRANSLATE_NOOP("StringTable", "Write error; unable to copy file"), true},
    {20032, QT_TRANSLATE_NOOP("StringTable", "Network error; unable to copy file"), true},
};

// A loaded text holds at most this many characters, as its buffer of 128
// with the terminating NUL did.
constexpr std::size_t kMaxText = 127;

// Null for an unknown id, which lets HasText tell a missing entry from an empty one. The pointer
// leads into the static table, so it stays valid.
const Entry* Find(int id) {
    const auto it = std::find_if(std::begin(kTable), std::end(kTable),
                                 [id](const Entry& e) { return e.id == id; });
    return it == std::end(kTable) ? nullptr : it;
}

// Only the first marker is replaced, and the inserted text is not searched again, so a "%s" inside
// a file name stays. With "DOS Error #%d" and "6" the marker is at 11 and the rest from 13 on is
// empty, giving "DOS Error #6".
std::string Replace(std::string_view format, std::string_view marker, std::string_view with) {
    const std::size_t at = format.find(marker);
    if (at == std::string_view::npos)
        return std::string(format);
    std::string out(format.substr(0, at));
    out += with;
    out += format.substr(at + marker.size());
    return out;
}

} // namespace

std::string LoadText(int id) {
    const Entry* e = Find(id);
    if (!e)
        return std::string();
    const std::string_view text(e->text);
    if (e->shown) {
        // A translation is kept whole: the limit is the English table's.
        std::string translated = Translated(text);
        // An equal text means the catalogue offers nothing different, so the English one goes on
        // to the limit below.
        if (translated != text)
            return translated;
    }
    // The longest entry, 393, has 118 characters, so the limit cuts none of the present texts.
    return std::string(text.substr(0, kMaxText));
}

std::string Translated(std::string_view text) {
    // translate needs a NUL-terminated string, which a string_view does not promise.
    const std::string source(text);
    return QCoreApplication::translate("StringTable", source.c_str()).toStdString();
}

bool HasText(int id) {
    return Find(id) != nullptr;
}

// The result is not held to LoadText's limit; a caller with a limit has to cut it itself.
std::string FormatText(std::string_view format, std::string_view argument) {
    return Replace(format, "%s", argument);
}

std::string FormatNumberText(std::string_view format, int number) {
    return Replace(format, "%d", std::to_string(number));
}

} // namespace corvex::install
