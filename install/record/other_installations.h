// SPDX-License-Identifier: MIT
#pragma once

// What the other registered installations use, so that removing one
// installation leaves alone what another one still needs: a file two
// installations wrote (both put it into C:\WINDOWS\SYSTEM), a directory
// another one made or holds its files in (a second product installed into
// the same tree).
//
// Each other installation is read from the registry (its entry and its
// registered record, never an INSTALL.LOG), and each path it names is
// turned into the host path a walk from its own anchors reaches
// (WalkedHostPath), the same way the removal reaches its own. What is
// named:
//   - every file of its record, and its record (INSTALL.LOG);
//   - its destination, the directories it made, the other directories it
//     wrote into, and every directory that holds one of its files;
//   - its Program Manager groups (names compare without case).
// Groups are shared by name, so a second installation of the same product
// keeps the group the first one made.
// An installation whose registered record cannot be read or is damaged may
// name anything below its destination and the other directories its entry
// lists: all of those count as used, and so does every group. An entry that cannot be read at all
// (or a registry that cannot be listed) leaves nothing known, and
// Unreadable() says so: the removal then removes nothing.

#include "install/record/install_registry.h"
#include "platform/dos/dos_services.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::install {

class OtherInstallations {
  public:
    // Reads every registered installation but the one of ownKey.
    OtherInstallations(const dos::DosServices& dos, const InstallRegistry& registry,
                       const std::string& ownKey);

    // The entries that could not be read; empty when every one was.
    const std::vector<std::filesystem::path>& Unreadable() const { return unreadable_; }

    // True when another installation uses the file at hostPath.
    bool UsesFile(const std::filesystem::path& hostPath) const;
    // True when another installation uses the directory at hostPath, or
    // anything in it.
    bool UsesDirectory(const std::filesystem::path& hostPath) const;
    // True when another installation made a group of that name.
    bool UsesGroup(std::string_view name) const;

  private:
    std::set<std::string> files_;
    std::set<std::string> directories_;
    std::set<std::string> groups_;   // folded to upper case
    bool everyGroup_ = false;        // a record that cannot be read may name any
    std::vector<std::string> trees_; // every path below these counts as used
    std::vector<std::filesystem::path> unreadable_;
};

} // namespace corvex::install
