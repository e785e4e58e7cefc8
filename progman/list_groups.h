// SPDX-License-Identifier: MIT
#pragma once

// The text of `progman --list`: a line per group, its name followed by
// "  [icon]" when it is shown as an icon and "  [active]" when new items go to
// it; then a line per item, indented by four spaces: its description, a tab,
// its command line, and when it has an icon file a tab, the icon file, a
// comma and the icon index. Line breaks, tabs and carriage returns in the
// texts are written as \n, \t and \r (other control characters are left
// out), so that every line stays one group or item.

#include "progman/group_store.h"

#include <QString>

namespace corvex::progman {

QString ListGroups(const GroupStore& store);

} // namespace corvex::progman
