// SPDX-License-Identifier: MIT
#pragma once

// The names of the files that stand for a group in the desktop menu. Every
// name starts with the vendor prefix "corvex-progman-", followed by the group
// name without letter case, where every character other than a-z and 0-9
// becomes '_' and two upper-case hex digits per UTF-8 byte ("My Apps" gives
// corvex-progman-my_20apps). Different groups thus never share a file, and no
// group name can reach another directory or file. Names whose encoding would
// be long are cut and completed with '.' and a hash of the whole name.
//   merge file    $XDG_CONFIG_HOME/menus/applications-merged/STEM.menu
//   directory     $XDG_DATA_HOME/desktop-directories/STEM.directory
//   item N        $XDG_DATA_HOME/applications/STEM-N.desktop

#include <QString>

namespace corvex::progman {

inline constexpr char kVendorPrefix[] = "corvex-progman-";

// STEM for a group name.
QString GroupFileStem(const QString& groupName);

// "STEM-N.desktop".
QString ItemFileName(const QString& groupName, int itemNumber);

} // namespace corvex::progman
