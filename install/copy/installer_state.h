// SPDX-License-Identifier: MIT
#pragma once

// The installer's state for one run, shared by the main flow, the copy engine
// and the copy prompts.

#include <string>

namespace corvex::install {

struct InstallerState {
    // Destination directory as typed in the install-directory dialog (upper
    // case, at most 64 characters); its first character is the drive letter.
    std::string DestDir;
    // The current drive and directory at start-up ("A:\" or "A:\SETUP"); a
    // confirmed disk prompt replaces it with the directory typed there.
    std::string SourceDir;
    // True: every file is copied. False: an existing target as new as the
    // file on the disk or newer is left alone.
    bool InstallAllFiles = true;
};

} // namespace corvex::install
