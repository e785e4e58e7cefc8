#pragma once

// A file being installed: written where nobody sees it and put in place of
// its target only when complete, so that a failed or interrupted copy leaves
// any existing target as it was and no partial file under the target's name.
//
// Where the filesystem allows it, the file has no name at all until it is
// complete (O_TMPFILE; a crash leaves nothing behind), and a target that does
// not exist yet costs one directory entry. Otherwise, and when a target is to
// be replaced, it is written under a hidden name in the target's directory
// and renamed over the target.

#include "platform/dos/file_stamp.h"
#include "platform/lz/io.h"

#include <cstdint>
#include <filesystem>

#include <sys/types.h>
#include <vector>

namespace corvex::install {

class PendingFile final : public lz::Sink {
  public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    // Removes whatever Open made unless Publish succeeded.
    ~PendingFile() override;

    // Opens the new file for target, in target's directory. replacing: a file
    // exists at target already. Gives 0 or the errno of the failure.
    // mode: the permission bits the new file is created with (the process's
    // umask applies).
    int Open(const std::filesystem::path& target, bool replacing, mode_t mode = 0666);

    // Buffered: a small file reaches the disk in one write. A false return
    // (disk full, I/O error) may come from a later call too.
    bool Write(const std::uint8_t* data, std::size_t size) override;
    int sysError() const override { return sysError_; }

    // What Publish could not do.
    enum class Failure { kNone, kWrite, kPlace };
    struct Outcome {
        Failure failure = Failure::kNone;
        int sysError = 0;
    };
    // Writes what is buffered, gives the file the stamp's modification time,
    // closes it and puts it in place of the target. On failure the new file
    // is removed and the target is as it was.
    Outcome Publish(dos::FileStamp stamp);

  private:
    bool Flush();
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temp_; // empty for an unnamed file
    int fd_ = -1;
    int sysError_ = 0;
    bool failed_ = false;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t written_ = 0;
    std::uint64_t faultAfter_ = UINT64_MAX; // from ScopedPendingWriteFault
};

// Test seam: while one of these lives, every PendingFile opened afterwards
// takes only `bytes` bytes and then fails with ENOSPC, as a full disk would.
// Not thread-safe; the installer has one thread.
class ScopedPendingWriteFault {
  public:
    explicit ScopedPendingWriteFault(std::uint64_t bytes);
    ScopedPendingWriteFault(const ScopedPendingWriteFault&) = delete;
    ScopedPendingWriteFault& operator=(const ScopedPendingWriteFault&) = delete;
    ~ScopedPendingWriteFault();

  private:
    std::uint64_t previous_;
};

} // namespace corvex::install
