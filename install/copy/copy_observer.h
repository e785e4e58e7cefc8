// SPDX-License-Identifier: MIT
#pragma once

// What the copy engine tells of the changes it makes, as each is complete:
// the installer's install record listens, so that the installation can be
// removed again.

#include "platform/dos/file_stamp.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace corvex::install {

class CopyObserver {
  public:
    virtual ~CopyObserver() = default;
    // A destination directory the engine made (its DOS path). One that
    // another process made meanwhile is not told.
    virtual void DirectoryMade(std::string_view dosPath) = 0;
    // Asked before a target is written at all: a DOS error number refuses
    // it (the copy fails with that error, naming the target), 0 lets it be.
    virtual int TargetRefused(std::string_view dosPath, const std::filesystem::path& hostPath) {
        (void)dosPath, (void)hostPath;
        return 0;
    }
    // A new file, complete under no name or a hidden one, about to take the
    // target's place: its size, the date and time it gets and the digest of
    // its bytes (file::FileWriter::Digest). false: it must not be put in
    // place (the copy fails as a write fault on the target).
    virtual bool FileReady(std::string_view dosPath, const std::filesystem::path& hostPath,
                           std::uintmax_t size, dos::FileStamp stamp, std::uint64_t digest) {
        (void)dosPath, (void)hostPath, (void)size, (void)stamp, (void)digest;
        return true;
    }
    // A file installed, complete and in its place: its DOS path and the host
    // file. Files left alone or not written are not told.
    virtual void FileWritten(std::string_view dosPath, const std::filesystem::path& hostPath) {
        (void)dosPath, (void)hostPath;
    }
};

} // namespace corvex::install
