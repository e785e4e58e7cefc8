// SPDX-License-Identifier: MIT
#pragma once

// What the copy engine tells of the changes it makes, as each is complete:
// the installer's install record listens, so that the installation can be
// removed again.

#include <filesystem>
#include <string_view>

namespace corvex::install {

class CopyObserver {
  public:
    virtual ~CopyObserver() = default;
    // A destination directory the engine made (its DOS path).
    virtual void DirectoryMade(std::string_view dosPath) = 0;
    // A file installed, complete and in its place: its DOS path and the host
    // file. Files left alone or not written are not told.
    virtual void FileWritten(std::string_view dosPath, const std::filesystem::path& hostPath) = 0;
};

} // namespace corvex::install
