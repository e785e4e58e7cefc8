// SPDX-License-Identifier: MIT
#pragma once

// The setup program's read-only commands for administrators, on the
// registry of installations (install_registry.h):
//
//   install --list          one line per registered installation:
//                           DESTINATION<TAB>PRODUCT<TAB>DATE
//   install --verify DIR    one line per difference between the installed
//                           files and the registered record:
//                           "changed PATH" or "missing PATH"; it holds the
//                           installation's lock shared (install_lock.h), so
//                           it never reads a record an installation or a
//                           removal of DIR is still changing

#include "install/record/install_lock.h"
#include "install/record/install_registry.h"
#include "platform/dos/dos_services.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace corvex::install {

// The DOS path of an installation's directory given on the command line: a
// DOS path ("C:\CORVEX", "C:\APPS\..\CORVEX") or a host directory on one of
// dos's drives. Nothing (with the reason on err, "PROGRAM: ...") when it is
// neither.
std::optional<std::string> InstallationDirectory(const dos::DosServices& dos, std::string_view dir,
                                                 std::ostream& err,
                                                 std::string_view program = "install");

// --list: gives 0, or 1 when the output could not be written.
int RunList(const InstallRegistry& registry, std::ostream& out, std::ostream& err,
            std::string_view program = "install");

// --verify DIR: 0 when everything is as installed, 1 when something differs
// or it cannot be checked (the files cannot be read, or another
// installation or removal of DIR still holds its lock after lockWait:
// nothing is printed on out then), 2 when DIR is no registered
// installation.
int RunVerify(const dos::DosServices& dos, const InstallRegistry& registry, std::string_view dir,
              std::ostream& out, std::ostream& err, std::string_view program = "install",
              std::chrono::milliseconds lockWait = kInstallLockWait);

} // namespace corvex::install
