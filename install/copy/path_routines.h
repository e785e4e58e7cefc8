// SPDX-License-Identifier: MIT
#pragma once

// The copy engine's path routines, on DOS paths as the setup file writes
// them: a drive letter and colon, components separated by backslashes or
// slashes. Pure text operations; nothing here looks at the disk.

#include <optional>
#include <string>
#include <string_view>

namespace corvex::install {

// name without the "./" or ".\" pairs it starts with.
std::string_view StripLeadingDotSlashes(std::string_view name);

// Appends name to path. A leading disk id and colon ("1:") and leading "./"
// or ".\" pairs are dropped from name; what remains, unless empty or a lone
// full stop, is added after a backslash (none when path is empty or ends in
// a slash, backslash or colon). "A:\" + ".\DISK2" gives A:\DISK2.
void PathAppend(std::string& path, std::string_view name);

// The text after the last slash, backslash or colon; the whole path when
// there is none.
std::string_view PathFileName(std::string_view path);

// The path without its file name and without the separator before it, except
// a separator that is the path's first character or follows a colon:
// A:\DIR\FILE gives A:\DIR, A:\FILE gives A:\, \FILE gives \, FILE gives "".
std::string PathStripName(std::string_view path);

// The name a compressed copy of path has on a distribution disk: the path
// with its last character replaced by an underscore (README.TXT gives
// README.TX_). Nothing when the path holds no full stop.
std::optional<std::string> CompressedName(std::string_view path);

// True when relative, without its leading "./" or ".\" pairs, occurs in path
// without regard to letter case. The path ends at its first NUL, LF, CR or
// Ctrl-Z. An empty relative path is found in any non-empty path.
bool PathContains(std::string_view path, std::string_view relative);

} // namespace corvex::install
