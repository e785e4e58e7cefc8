// SPDX-License-Identifier: MIT
#pragma once

// Removing an installation by its install record (install_record.h), as the
// registry of installations (install_registry.h) holds it.
//
// The record is read and checked whole first, and nothing is removed when:
// the destination is no registered installation; it has become a link (or
// lies behind one); INSTALL.LOG there differs from the registered record
// (anything but the part of it that a run killed between its two writes
// leaves; a missing one says nothing and is no difference); or the
// registered record is damaged; or an entry of the registry cannot be read
// (the installation it stands for may use any of the same files). Then, in
// this order:
//   1. leftovers of killed runs (stale_temporaries.h) in the directories of
//      the record are removed;
//   2. every recorded file still as this installation wrote it (the size
//      and contents of one of the versions the record names for it) is
//      removed; a file changed since then is kept and reported, and so is
//      anything that is not a plain file any more, or that lies behind a
//      symbolic link;
//   3. the recorded groups are removed through Program Manager;
//   4. the directories the record lists as made are removed, deepest first,
//      when they are empty (a directory that still holds something, or has
//      become a link, is kept and reported);
//   5. the record itself, and then its own directory when the installer made
//      it and it is now empty; last the registry's entry.
// A file, directory or group that another registered installation uses
// (other_installations.h) is kept in steps 2 to 5 and reported as kept
// ("another installation uses it"), as a changed file is; it goes with the
// last installation that names it.
// Nothing is ever removed but those files, directories and groups: no
// directory is emptied wholesale, no drive's root is removed, and every
// path is reached from its drive's root without following a symbolic link
// (host_walk.h). When the groups cannot be removed the record stays, so
// that running the removal again finishes it.

#include "install/record/host_walk.h"
#include "install/record/install_record.h"
#include "install/record/install_registry.h"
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

// Removes the installation recorded in dir (a DOS path, "C:\CORVEX") as
// registry has it. The caller holds the installation's lock (install_lock.h).
UninstallResult Uninstall(dos::DosServices& dos, std::string_view dir,
                          const GroupRemover& removeGroups, const InstallRegistry& registry);

// The registered record of the installation in dir and what dir's
// INSTALL.LOG holds, once both are read and found to agree; else why not
// (the text of UninstallResult::error) with status: 2 when dir is no
// registered installation, 1 otherwise.
struct TrustedRecord {
    InstallRecord record;
    RegisteredInstallation entry;
    std::string recordPath;       // "C:\CORVEX\INSTALL.LOG"
    bool readableMissing = false; // INSTALL.LOG is gone: the registered copy stands alone
    WalkAnchors anchors;          // the ways to its files (host_walk.h)
};
std::optional<TrustedRecord> ReadTrustedRecord(const dos::DosServices& dos, std::string_view dir,
                                               const InstallRegistry& registry, std::string& error,
                                               int& status);

} // namespace corvex::install
