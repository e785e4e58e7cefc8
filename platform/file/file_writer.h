// SPDX-License-Identifier: MIT
#pragma once

// Writing a file's bytes into an open descriptor: buffered, so that a small
// file reaches the disk in one write, and with a kernel-side copy from another
// descriptor (copy_file_range) for data that needs no change on the way.
// Every failure is kept with its errno; after one, the writer refuses more.
//
// The writer is an lz::Sink, so that the SZDD codec expands straight into it.
//
// On request it keeps a digest of the bytes as they go out (XXH3, 64 bits),
// so that a file's digest costs no second read of it.
//
// ScopedWriteFault is the one place where tests make writing fail as a full
// disk does, for every writer of this layer (AtomicFile included).

#include "platform/lz/io.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace corvex::file {

class FileWriter : public lz::Sink {
  public:
    // A writer with no descriptor: every Write fails with EBADF.
    FileWriter() = default;
    // Writes into fd; owned: the writer closes it.
    FileWriter(int fd, bool owned);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter() override;

    // Buffered. A false return (disk full, I/O error) may come from a later
    // call than the one whose bytes failed to reach the disk.
    bool Write(const std::uint8_t* data, std::size_t size) override;

    // Copies everything from `in`'s current offset to its end (`in` is left at
    // its end). Uses a kernel-side copy where the files allow it and reads and
    // writes where they do not.
    enum class CopyStatus { Ok, ReadError, WriteError };
    struct CopyResult {
        CopyStatus status = CopyStatus::Ok;
        int sysError = 0;
    };
    CopyResult CopyFrom(int in);

    // Writes what is buffered; false on failure.
    bool Flush();

    // From now on, every byte that goes out is taken into a digest (what a
    // kernel-side copy moves, from its source's pages).
    void StartDigest();
    // The digest of the bytes written out since StartDigest (call Flush
    // first); 0 when no digest was started.
    std::uint64_t Digest() const;
    // Bytes handed on so far (buffered or written).
    std::uint64_t BytesWritten() const { return written_; }

    // errno of the first failure, 0 when none.
    int SysError() const override { return sysError_; }
    bool Failed() const { return failed_; }

    // Flushes, then closes an owned descriptor. 0 or the errno of the first
    // failure, this one's included.
    int Finish();

  protected:
    // Starts writing a new file into fd, dropping whatever state was left.
    void Attach(int fd, bool owned);
    // Closes an owned descriptor without flushing.
    void Drop();
    int Fd() const { return fd_; }
    void Fail(int error);

  private:
    // How many more bytes the injected fault lets through.
    std::uint64_t Allowed() const;
    bool WriteOut(const std::uint8_t* data, std::size_t size);
    CopyResult CopyByReading(int in);
    // Takes size bytes of in from start into the digest.
    bool DigestRange(int in, off_t start, std::uint64_t size);

    int fd_ = -1;
    bool owned_ = false;
    int sysError_ = 0;
    bool failed_ = false;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t written_ = 0;             // bytes handed on (buffered or not)
    std::uint64_t faultAfter_ = UINT64_MAX; // from ScopedWriteFault
    struct DigestState;
    struct DigestDeleter {
        void operator()(DigestState* state) const;
    };
    std::unique_ptr<DigestState, DigestDeleter> digest_;
};

// The digest FileWriter keeps (XXH3, 64 bits) of a whole block of bytes, and
// of what fd holds from its offset to its end (nothing when it cannot be
// read).
std::uint64_t DigestOf(const void* data, std::size_t size);
std::optional<std::uint64_t> DigestOfFile(int fd);

// Test seam: while one of these lives, every writer started afterwards takes
// only `bytes` bytes and then fails with ENOSPC, as a full disk would. Not
// thread-safe; the programs that write files have one thread.
class ScopedWriteFault {
  public:
    explicit ScopedWriteFault(std::uint64_t bytes);
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
    ~ScopedWriteFault();

  private:
    std::uint64_t previous_;
};

} // namespace corvex::file
