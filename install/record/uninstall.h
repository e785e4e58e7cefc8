// SPDX-License-Identifier: MIT
#pragma once

// Removing an installation by its install record (install_record.h).
//
// The record is read and checked whole first: a missing or damaged record
// removes nothing. Then, in this order:
//   1. every recorded file still as installed (the same size and contents)
//      is removed; a file changed since then is kept and reported, and so is
//      anything that is not a plain file any more, or that lies outside the
//      directories the record names (its own directory and the directories
//      it lists as made);
//   2. the recorded groups are removed through Program Manager;
//   3. the directories the record lists as made are removed, deepest first,
//      when they are empty (a directory that still holds something is kept
//      and reported);
//   4. the record itself, and then its own directory when the installer made
//      it and it is now empty.
// Nothing is ever removed but those files, directories and groups: no
// directory is emptied wholesale and no symbolic link is followed out of
// the record's directories. When the groups cannot be removed the record
// stays, so that running the removal again finishes it.

#include "install/record/install_record.h"
#include "platform/dos/dos_services.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

// Removes the named groups; false when Program Manager could not be reached.
// Each group it could not find is added to notices.
using GroupRemover =
    std::function<bool(const std::vector<std::string>& groups, std::vector<std::string>& notices)>;

struct UninstallResult {
    bool ok = false;                  // the record was read and everything but `kept` is gone
    std::string error;                // why not, when !ok
    std::vector<std::string> removed; // DOS paths of removed files and directories, groups
    std::vector<std::string> kept;    // one line per thing left in place and why
    std::vector<std::string> notices; // things already gone, groups Program Manager did not know
};

// Removes the installation recorded in dir (a DOS path, "C:\CORVEX").
UninstallResult Uninstall(dos::DosServices& dos, std::string_view dir,
                          const GroupRemover& removeGroups);

} // namespace corvex::install
