// SPDX-License-Identifier: MIT
#pragma once

// Files for the installer's copy engine: open a source that may be
// SZDD-compressed (told by its header, never by its name), create a target,
// copy with expansion (a plain source is copied byte for byte), close. Handles
// close themselves when destroyed.
//
// Typical use:
//   SourceFile src;  if (src.Open(path) != Status::Ok) ... src.SysError()
//   TargetFile dst;  if (dst.Create(tmp) != Status::Ok) ... dst.SysError()
//   Result r = Copy(src, dst);          // Corrupt -> source at fault,
//   Status c = dst.Close();             // WriteError -> target at fault

#include "platform/lz/io.h"
#include "platform/lz/status.h"
#include "platform/lz/szdd_header.h"

#include <filesystem>

namespace corvex::lz {

class SourceFile {
  public:
    SourceFile() = default;
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    SourceFile(SourceFile&& other) noexcept;
    SourceFile& operator=(SourceFile&& other) noexcept;
    ~SourceFile();

    // Opens path for reading and reads its first bytes to classify it. Gives
    // Ok, or ReadError with SysError() set (ENOENT, EACCES, EISDIR, ...).
    // A damaged header is not an open failure: Copy reports it.
    Status Open(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    HeaderKind Kind() const { return kind_; }
    bool Compressed() const { return kind_ == HeaderKind::Compressed; }
    // The header of a compressed source (zeroes otherwise).
    const SzddHeader& Header() const { return header_; }
    // The real last character of the original name, as the header records it;
    // 0 for a plain source or a header that records none.
    char MissingChar() const { return Compressed() ? header_.missingChar : 0; }
    int SysError() const { return sysError_; }

  private:
    friend Result Copy(SourceFile& source, Sink& target);
    int fd_ = -1;
    HeaderKind kind_ = HeaderKind::Plain;
    SzddHeader header_;
    std::uint8_t start_[kSzddHeaderSize] = {};
    std::size_t startSize_ = 0; // bytes of start_ read at Open
    int sysError_ = 0;
};

// A file being written. Create truncates an existing file (mode 0666 less the
// umask for a new one). Write reports short writes and errors (ENOSPC, EIO);
// Close reports a failed close as a write error too, since buffered data may
// only fail there.
class TargetFile final : public Sink {
  public:
    TargetFile() = default;
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;
    TargetFile(TargetFile&& other) noexcept;
    TargetFile& operator=(TargetFile&& other) noexcept;
    ~TargetFile() override;

    // Gives Ok, or WriteError with SysError() set. With `exclusive` an
    // existing file is never touched: Create fails with EEXIST (for choosing a
    // temporary name beside the real target).
    Status Create(const std::filesystem::path& path, bool exclusive = false);
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const std::uint8_t* data, std::size_t size) override;
    // Closes the file; WriteError when the close (or an earlier write) failed.
    // Closing a closed target gives Ok.
    Status Close();
    int SysError() const override { return sysError_; }

  private:
    int fd_ = -1;
    int sysError_ = 0;
    bool failed_ = false;
};

// Copies the whole source into target from the start: SZDD data expanded to
// the header's length, anything else unchanged. ReadError when the source
// cannot be read, Corrupt for damaged compressed data, WriteError when the
// target refuses bytes. The source is consumed; reopen it to copy again.
Result Copy(SourceFile& source, Sink& target);

} // namespace corvex::lz
