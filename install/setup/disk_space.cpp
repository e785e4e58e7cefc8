// SPDX-License-Identifier: MIT
#include "install/setup/disk_space.h"

#include "install/infparse/infparse.h"
#include "install/setup/string_table.h"

namespace corvex::install {
namespace {

// Free space of a DOS drive number: 0 the current drive, 1 to 26 A to Z.
std::int32_t FreeSpaceOfDrive(int number, const dos::DosServices& dos) {
    if (number == 0)
        return dos.FreeSpace(0);
    if (number < 1 || number > 26)
        return -1;
    return dos.FreeSpace(static_cast<char>('A' + number - 1));
}

// Below this many free bytes a write fault is reported with the hint.
constexpr std::int32_t kLowSpace = 50000;

} // namespace

bool CheckDiskSpace(const InstallerState& state, const dos::DosServices& dos) {
    std::string minspace;
    InfLookup(LoadText(kTextMinSpaceKey), minspace);
    const std::int32_t needed = ParseDecimal(minspace);
    const int first = state.DestDir.empty() ? 0 : static_cast<unsigned char>(state.DestDir[0]);
    // An empty DestDir has no drive letter: its "character" is the NUL.
    const std::int32_t free = FreeSpaceOfDrive(first - 0x40, dos);
    return needed <= free;
}

std::int32_t FreeSpaceOfPath(std::string_view dosPath, const dos::DosServices& dos) {
    if (dosPath.size() >= 2 && dosPath[1] == ':')
        return dos.FreeSpace(dosPath[0]);
    return dos.FreeSpace(0);
}

std::string CopyErrorText(int number, std::string_view path, const dos::DosServices& dos) {
    std::string text;
    if (number != 0 && HasText(kTextDosErrorBase + number))
        text = LoadText(kTextDosErrorBase + number);
    else if (number <= 32)
        text = FormatNumberText(LoadText(kTextDosErrorBase), number);
    else
        text = LoadText(kTextNetworkError);
    text += '\n';
    // The hint measures the drive being written to, which the path of a
    // write fault names.
    if (number == 29 && FreeSpaceOfPath(path, dos) < kLowSpace)
        text += LoadText(kTextDiskSpaceHint);
    text += path;
    return text;
}

} // namespace corvex::install
