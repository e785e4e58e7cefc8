// SPDX-License-Identifier: MIT
#pragma once

// Private profile files: INI text files of sections ("[Settings]") and keys
// ("Window=64 48 576 384 1"), as the installer writes progman.ini and our
// Program Manager reads it.
//
// A profile file is named by a directory and a file name. The file name is
// matched without letter case against the files already in the directory, so
// "progman.ini" finds an existing PROGMAN.INI; a new file gets the name as
// given. Section and key names are compared without letter case (ASCII) and
// without the blanks around them.

#include <filesystem>
#include <string>
#include <string_view>

namespace corvex::profile {

// Sets key in section to value, creating the file, the section and the key as
// needed. An existing key keeps its line and its spelling; only the text after
// its '=' changes. Every other line of the file, comments and blank lines
// included, is kept byte for byte. A new key goes after the last non-blank line
// of its section; a new section goes at the end of the file. The file is
// replaced atomically (written beside it, then renamed over it) and keeps its
// permissions.
//
// Returns false, writing nothing, when the directory does not exist, the file
// cannot be read or replaced, or a name or the value could break the file's
// structure: an empty section or key, a line break or NUL in any of the three,
// a ']' in the section, a '=' in the key, or a key that starts with ';' (a
// comment) or '[' (a section header) once its blanks are dropped.
bool WritePrivateProfileString(const std::filesystem::path& dir, std::string_view fileName,
                               std::string_view section, std::string_view key,
                               std::string_view value);

// The value of key in section, without the blanks around it; fallback when the
// file, the section or the key is absent. The first matching section and key
// of the file count.
std::string GetPrivateProfileString(const std::filesystem::path& dir, std::string_view fileName,
                                    std::string_view section, std::string_view key,
                                    std::string_view fallback = {});

} // namespace corvex::profile
