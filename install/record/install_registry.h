// SPDX-License-Identifier: MIT
#pragma once

// The registry of installations: what removal trusts. It lies outside every
// installed tree, in the user's data directory
// ($XDG_DATA_HOME/corvex/installs/, ~/.local/share/corvex/installs/ by
// default), as the uninstall entries of other systems lie outside the
// program folder. Each installation has, named by a key made from its
// destination's host directory:
//
//   KEY.entry   what --list shows (text lines "NAME VALUE"):
//                 ; Corvex installation 1
//                 destination C:\CORVEX
//                 host /home/ann/.local/share/corvex/drive_c/CORVEX
//                 product Corvex
//                 date 2027-01-02T15:30:12Z
//                 directory C:\WINDOWS<TAB>/home/ann/win
//               a "directory" line for each other directory the
//               installation wrote into, with the host directory it was
//               then (host_walk.h)
//   KEY.log     the install record as the installer wrote it; INSTALL.LOG
//               in the destination is its readable copy
//   KEY.lock    held (flock) by an installation or a removal of that
//               destination for its whole run
//
// The record in the destination can be changed by anyone who can write
// there (or by a file the installer was told to copy); the registered copy
// only by the user's own programs.

#include "install/record/host_walk.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvex::install {

struct RegisteredInstallation {
    std::string key;
    std::string destination; // the DOS path it was installed to
    std::filesystem::path host;
    std::string product;
    std::string date; // ISO 8601, UTC
    // The other directories it wrote into, as the host had them then.
    WalkAnchors directories;
};

class InstallRegistry {
  public:
    explicit InstallRegistry(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // $XDG_DATA_HOME/corvex/installs (an unset or relative XDG_DATA_HOME
    // counts as ~/.local/share).
    static InstallRegistry ForEnvironment();

    const std::filesystem::path& Dir() const { return dir_; }

    // The key of the installation in hostDir: the same for every spelling of
    // the directory (symbolic links on the way to it resolved, a missing
    // last part taken as it would be made).
    static std::string KeyFor(const std::filesystem::path& hostDir);
    // The host directory the key stands for, as KeyFor resolves it.
    static std::filesystem::path Resolved(const std::filesystem::path& hostDir);

    std::filesystem::path EntryPath(const std::string& key) const;
    std::filesystem::path RecordPath(const std::string& key) const;
    std::filesystem::path LockPath(const std::string& key) const;

    // The installation registered for hostDir; nothing when there is none.
    std::optional<RegisteredInstallation> Find(const std::filesystem::path& hostDir) const;
    // Every registered installation, by destination. An entry that cannot
    // be read (and the registry's directory, when it cannot be listed) is
    // left out, and its path added to unreadable when given.
    std::vector<RegisteredInstallation>
    List(std::vector<std::filesystem::path>* unreadable = nullptr) const;

    // Makes the registry's directory (private to the user) when missing.
    bool Prepare(std::string& error) const;
    // Writes the entry (replacing an earlier one, atomically).
    bool Register(const RegisteredInstallation& entry, std::string& error) const;
    // Removes the entry and the registered record.
    void Forget(const std::string& key) const;

  private:
    std::filesystem::path dir_;
};

} // namespace corvex::install
