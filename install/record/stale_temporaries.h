// SPDX-License-Identifier: MIT
#pragma once

// The hidden files a killed installer leaves behind: a replacement is given
// a name ".corvex-PID-N.tmp" in its target's directory just before it is
// renamed over the target (file::AtomicFile), so a kill in between leaves
// one. No record names it, so removal would keep the directory ("not
// empty"). The next installation or removal of that destination removes
// the ones whose process no longer runs.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvex::install {

// The process id in a hidden name of the installer; 0 for any other name.
pid_t StaleTemporaryOwner(std::string_view name);

// Removes from the open directory dirFd every plain file of such a name whose
// process has ended (this process's own are kept); the names removed are
// added to removed.
void RemoveStaleTemporaries(int dirFd, std::vector<std::string>& removed);

} // namespace corvex::install
