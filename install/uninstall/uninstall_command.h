// SPDX-License-Identifier: MIT
#pragma once

// The setup program's removal command, `install --uninstall DIR`: removes the
// installation recorded in DIR's install record (see uninstall.h), the groups
// through Program Manager. The installation is looked up in the registry of
// installations (null: the environment's, install_registry.h) and its lock
// is held for the whole removal (install_lock.h).

#include "install/progdde/progdde.h"
#include "install/record/install_registry.h"

#include <ostream>
#include <string_view>

namespace corvex::install {

// DIR is a DOS path ("C:\CORVEX") or a host directory on one of the drives
// of `dos` (null: the drives of the environment). Each thing removed is
// named on out; each thing kept, with why, and any error on err, each line
// starting with the program's name ("install: "). Gives the exit status: 0 when the installation is
// removed (files changed since they were installed stay, and are named), 1
// when it is not registered, its record is missing, damaged or changed after
// the installation (nothing removed), another run holds its lock, or the
// removal could not be completed. A Qt application object must exist: Program
// Manager is reached over the session bus.
int RunUninstall(std::string_view dir, std::ostream& out, std::ostream& err,
                 ProgddeOptions options = {}, const InstallRegistry* registry = nullptr,
                 std::string_view program = "install");

} // namespace corvex::install
