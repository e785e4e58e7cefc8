// SPDX-License-Identifier: MIT
#pragma once

// An installation and a removal of the same destination exclude each other:
// each holds an advisory lock (flock) on the destination's lock file in the
// registry (install_registry.h) for its whole run. A second run waits a few
// seconds for the first, then gives up, so it never works on a record that
// is half made. A check that only reads the installation (--verify) holds
// the same lock shared: checks run side by side, but never during an
// installation or a removal. Lock files stay in the registry (a file
// removed while another run waits on it would let two runs hold "the"
// lock).

#include "install/record/install_registry.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace corvex::install {

// How long a run waits for another run of the same destination.
inline constexpr std::chrono::milliseconds kInstallLockWait{5000};

class InstallLock {
  public:
    enum class Mode {
        Exclusive, // a run that changes the installation
        Shared,    // a run that only reads it
    };
    // The lock of the installation in hostDir, waited for up to `wait`.
    // Nothing when it could not be had, with why: another run held it that
    // long (busy), or the lock file could not be made.
    static std::optional<InstallLock> Take(const InstallRegistry& registry,
                                           const std::filesystem::path& hostDir,
                                           std::chrono::milliseconds wait, bool& busy,
                                           std::string& why, Mode mode = Mode::Exclusive);
    InstallLock(InstallLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    InstallLock& operator=(InstallLock&&) = delete;
    InstallLock(const InstallLock&) = delete;
    ~InstallLock();

  private:
    explicit InstallLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace corvex::install
