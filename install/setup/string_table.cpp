// SPDX-License-Identifier: MIT
#include "install/setup/string_table.h"

#include <algorithm>
#include <iterator>

namespace corvex::install {
namespace {

// Holds the setup program's fixed texts in one constant table and fills in the placeholder of a
// format. LoadText and HasText share one lookup by id, so they agree on which ids exist. The two
// format functions share one plain substitution, which does not interpret a format as printf does.
// Nothing here changes at run time, so calls may come in any order.
struct Entry {
    int id;
    std::string_view text;
};

// The ids must match TextId in the header by hand. If an id stood here twice, the later entry
// would not be found.
constexpr Entry kTable[] = {
    {301, "infofile.filename"},
    {302, "infofile.appname"},
    {317, "Copying %s"},
    {319, "Install is copying files..."},
    {329, "disks"},
    {332, "app.copy.appstuff"},
    {354, "progman.groups"},
    {359, "Insufficient disk space; exit Install and delete one or more files to increase "
          "available disk space.\n"},
    {372, "Cannot find the APPSETUP.INF file necessary to run Install; check to ensure that the "
          "file is on the default path."},
    {393, "Insufficient memory to run Install; close one or more Windows applications to "
          "increase available memory and try again."},
    {431, "Building Program Manager Groups..."},
    {432, "The installation is not yet complete.\nAre you sure you want to exit Install ?"},
    {433, "Install Error"},
    {434, "needed.space.minspace"},
    {435, "Insufficent disk space on\nspecified destination drive."},
    {436, "appsetup.inf"},
    {437, "data.defdir"},
    {438, "The installation is complete."},
    {439, "dialog.caption"},
    {20000, "DOS Error #%d"},
    {20002, "File not found; unable to copy file"},
    {20003, "Path not found; unable to copy file"},
    {20004, "Too many open files"},
    {20005, "Access denied; unable to copy file"},
    {20008, "Insufficient memory"},
    {20015, "Disk drive invalid"},
    {20029, "Write error; unable to copy file"},
    {20032, "Network error; unable to copy file"},
};

// A loaded text holds at most this many characters, as its buffer of 128
// with the terminating NUL did.
constexpr std::size_t kMaxText = 127;

// Gives a pointer into the constant table, or null for an unknown id; both callers test for null.
const Entry* Find(int id) {
    const auto it = std::find_if(std::begin(kTable), std::end(kTable),
                                 [id](const Entry& e) { return e.id == id; });
    return it == std::end(kTable) ? nullptr : it;
}

// Replaces the first marker only and does not scan the inserted text, so a "%s" inside an argument
// stays as it is. "Copying %s" with "A.TXT" finds the marker at 8 and gives "Copying A.TXT".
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

// An unknown id gives an empty string, not an error; HasText tells whether the id exists.
std::string LoadText(int id) {
    const Entry* e = Find(id);
    return e ? std::string(e->text.substr(0, kMaxText)) : std::string();
}

bool HasText(int id) {
    return Find(id) != nullptr;
}

std::string FormatText(std::string_view format, std::string_view argument) {
    return Replace(format, "%s", argument);
}

std::string FormatNumberText(std::string_view format, int number) {
    return Replace(format, "%d", std::to_string(number));
}

} // namespace corvex::install
