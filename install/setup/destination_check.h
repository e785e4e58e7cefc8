// SPDX-License-Identifier: MIT
#pragma once

// The destinations a run must not install into: the directory of a disk it
// installs from, a directory inside one, or one that holds one. Installed
// there, the files of the copy list land on the disk's own (a file copied
// onto itself, a subdirectory of the destination that is the disk), and the
// removal of that installation would take the disk's files with it.
//
// Directories are compared as the host has them: each DOS path through the
// drive map, links resolved as far as the path exists (realpath), then name
// by name without regard to ASCII letter case, as DOS compares names. So a
// second drive letter or a link that leads into the disk is found out too.

#include "install/copy/installer_state.h"
#include "platform/dos/dos_services.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

// A disk the run installs from and its directory (a DOS path).
struct SourceDisk {
    char id;
    std::string directory;
};

// The disks of the setup file's disk table (the default image), each with
// its directory as the copy engine resolves it from state.SourceDir, then
// the directories given for disks besides (unattended --disk).
std::vector<SourceDisk> SourceDisks(InstallerState& state, dos::DosServices& dos,
                                    const std::map<char, std::string>& given = {});

// Why destDir cannot be the destination, naming it and the disk; empty when
// it can. A path that names no host directory (no such drive) is left to the
// checks that follow.
std::string DestinationProblem(std::string_view destDir, const std::vector<SourceDisk>& disks,
                               const dos::DosServices& dos);

// The directories of the disks a run installs from, for the copy step: a
// copy list must not write onto one of them either. Compared as
// DestinationProblem compares directories.
class DiskDirectories {
  public:
    DiskDirectories(const std::vector<SourceDisk>& disks, const dos::DosServices& dos);
    // True when the host file hostPath would lie in one of the disks'
    // directories or below one.
    bool Hold(const std::filesystem::path& hostPath) const;

  private:
    std::vector<std::vector<std::string>> disks_;
    // The directory last asked about, and the answer for it.
    mutable std::filesystem::path lastDir_;
    mutable bool lastHeld_ = false;
};

} // namespace corvex::install
