// SPDX-License-Identifier: MIT
#pragma once

// The setup program's answer to the copy engine's events: the file being
// copied goes into the progress dialog and moves the gauge, the program stays
// responsive between files and notices a request to leave, a missing disk is
// asked for, DOS errors are reported with Retry, Ignore and Exit, and entries
// whose file name begins with an asterisk are left out.

#include "install/copy/copy_engine.h"
#include "install/setup/installer_ui.h"

#include <string>

namespace corvex::install {

class CopyUiCallback {
  public:
    CopyUiCallback(InstallerUi& ui, InstallerState& state, const dos::DosServices& dos)
        : ui_(ui), state_(state), dos_(dos) {}

    // The answer to one event, as CopyEvent describes it.
    int operator()(CopyEvent event, int number, std::string& text);

  private:
    InstallerUi& ui_;
    InstallerState& state_;
    const dos::DosServices& dos_;
};

} // namespace corvex::install
