// SPDX-License-Identifier: MIT
#pragma once

// Injected byte I/O: the codec reads from a Source and writes to a Sink, so it
// runs on memory buffers in tests and on files in the installer. Both are
// called with whole blocks (tens of kilobytes), never once per byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvex::lz {

class Source {
  public:
    virtual ~Source() = default;
    // Reads up to size bytes into buf. Returns how many were read (fewer than
    // asked is allowed; 0 means the end of the data), or -1 on a read error.
    virtual std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) = 0;
    // errno of the last failed Read, 0 when unknown or none.
    virtual int SysError() const { return 0; }
};

class Sink {
  public:
    virtual ~Sink() = default;
    // Writes all size bytes, or returns false. After a false return the sink may
    // have kept a prefix of the block; the caller gives up.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
    // errno of the last failed Write, 0 when unknown or none.
    virtual int SysError() const { return 0; }
};

// Reads a buffer the caller keeps alive.
class MemorySource final : public Source {
  public:
    explicit MemorySource(std::span<const std::uint8_t> data) : data_(data) {}
    std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) override;

  private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Reads an open file descriptor that the caller keeps open and closes: the
// bytes the caller has already read from it (`prefix`, kept alive by the
// caller) come first, then the rest of the file. A read interrupted by a
// signal is made again.
class DescriptorSource final : public Source {
  public:
    explicit DescriptorSource(int fd, std::span<const std::uint8_t> prefix = {})
        : fd_(fd), prefix_(prefix) {}
    std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) override;
    int SysError() const override { return error_; }

  private:
    int fd_;
    std::span<const std::uint8_t> prefix_;
    int error_ = 0;
};

// Collects everything written.
class MemorySink final : public Sink {
  public:
    bool Write(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::uint8_t> bytes;
};

// Passes the first `limit` bytes on to `inner`, then fails as a full disk does
// (ENOSPC): the block that crosses the limit is written up to the limit and the
// call returns false. Lets tests make any target fail after N bytes.
class FailingSink final : public Sink {
  public:
    FailingSink(Sink& inner, std::uint64_t limit) : inner_(inner), left_(limit) {}
    bool Write(const std::uint8_t* data, std::size_t size) override;
    int SysError() const override;

  private:
    Sink& inner_;
    std::uint64_t left_;
    bool failed_ = false;
};

} // namespace corvex::lz
