// SPDX-License-Identifier: MIT
#pragma once

// The free-space checks of the setup program.

#include "install/copy/installer_state.h"
#include "platform/dos/dos_services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvex::install {

// True when the destination drive has at least the bytes that the setup
// file's needed.space.minspace asks for (0 when absent), both taken as signed
// 32-bit numbers. The drive is DestDir's first character as DOS numbers
// drives (its code minus 0x40: A is 1, and 0, "@", the current drive); a
// DestDir that does not begin with the letter of an existing drive has free
// space -1 and fails every check, a minspace of 0 included.
bool CheckDiskSpace(const InstallerState& state, const dos::DosServices& dos);

// Free bytes of the drive a DOS path names ("C:\X" drive C, a path without a
// drive letter the current drive); -1 when DOS rejects the drive.
std::int32_t FreeSpaceOfPath(std::string_view dosPath, const dos::DosServices& dos);

// The text of the "File Copy Error" dialog: the error's text, a line break,
// the disk-space hint for a write fault (29) when the drive of path has less
// than 50,000 bytes free, then path. An error number without a text of its
// own reads "DOS Error #N" up to 32 and as a network error above.
std::string CopyErrorText(int number, std::string_view path, const dos::DosServices& dos);

} // namespace corvex::install
