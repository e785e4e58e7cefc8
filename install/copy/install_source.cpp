// SPDX-License-Identifier: MIT
#include "install/copy/install_source.h"

#include "platform/lz/expand.h"
#include "platform/lz/io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace corvex::install {

namespace {

// Holds a typical installed file whole.
constexpr std::size_t kFirstBlock = 64 * 1024;

} // namespace

InstallSource::~InstallSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int InstallSource::Open(const std::filesystem::path& path, std::uintmax_t size) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    // Stored before the first read, so that the destructor closes the descriptor even when a read
    // below fails.
    fd_ = fd;
    first_ = std::make_unique_for_overwrite<std::uint8_t[]>(kFirstBlock);
    firstSize_ = 0;
    // A read may give less than asked, so the block is filled piece by piece. An empty file ends
    // at the first read, which returns 0.
    while (firstSize_ < kFirstBlock) {
        const ssize_t n = ::read(fd_, first_.get() + firstSize_, kFirstBlock - firstSize_);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            whole_ = true;
            break;
        }
        firstSize_ += static_cast<std::size_t>(n);
        // A file read up to the size it was found with is read whole: the
        // read that would find its end is saved.
        if (firstSize_ == size && firstSize_ < kFirstBlock) {
            whole_ = true;
            break;
        }
    }
    // A block filled to exactly 64 KiB leaves whole_ false even when the file ends there; CopyTo
    // then goes on to CopyFrom for a plain file.
    kind_ = lz::ClassifySzddHeader({first_.get(), firstSize_}, &header_);
    return 0;
}

InstallSource::Outcome InstallSource::CopyTo(file::FileWriter& out) {
    if (fd_ < 0) {
        return Outcome::SourceFault;
    }
    if (kind_ != lz::HeaderKind::Plain) {
        // Compressed, or a header cut short, which the expansion reports.
        lz::DescriptorSource in(fd_, {first_.get(), firstSize_});
        // The descriptor already stands past the first block, so the expansion is handed those
        // bytes along with it.
        const lz::Result r = lz::ExpandOrCopy(in, out);
        // A failure other than a write error, such as damaged compressed data, is charged to the
        // source.
        return r.Ok()                               ? Outcome::Ok
               : r.status == lz::Status::WriteError ? Outcome::WriteFault
                                                    : Outcome::SourceFault;
    }
    // The first block has to go out before CopyFrom, which continues from where Open stopped
    // reading. Nothing here rewinds the descriptor, so a file longer than the block is copied once
    // per Open.
    if (!out.Write(first_.get(), firstSize_)) {
        return Outcome::WriteFault;
    }
    if (whole_) {
        return Outcome::Ok;
    }
    switch (out.CopyFrom(fd_).status) {
    case file::FileWriter::CopyStatus::Ok:
        return Outcome::Ok;
    case file::FileWriter::CopyStatus::ReadError:
        return Outcome::SourceFault;
    case file::FileWriter::CopyStatus::WriteError:
        return Outcome::WriteFault;
    }
    return Outcome::SourceFault;
}

} // namespace corvex::install
