// SPDX-License-Identifier: MIT
#pragma once

// A file on the distribution disk, opened for installing: its first block is
// read at once, which tells a compressed file by its header and holds the
// whole of a small file, so that a small file costs one read. Compressed
// data is expanded on the way out; plain data is written as it is, what
// follows the first block by a kernel-side copy (FileWriter::CopyFrom).

#include "platform/file/file_writer.h"
#include "platform/lz/szdd_header.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace corvex::install {

class InstallSource {
  public:
    InstallSource() = default;
    InstallSource(const InstallSource&) = delete;
    InstallSource& operator=(const InstallSource&) = delete;
    ~InstallSource();

    // Opens path and reads its first block. size: the file's size as found
    // on the disk; a first block of that size is taken as the whole file.
    // Gives 0 or the errno of the failure (a directory gives EISDIR).
    int Open(const std::filesystem::path& path, std::uintmax_t size);

    bool Compressed() const { return kind_ == lz::HeaderKind::Compressed; }
    // The real last character of the original name, as a compressed file's
    // header records it; 0 for a plain file or a header that records none.
    char MissingChar() const { return Compressed() ? header_.missingChar : 0; }

    // Writes the whole file into out, expanded when compressed.
    enum class Outcome { Ok, SourceFault, WriteFault };
    Outcome CopyTo(file::FileWriter& out);

  private:
    int fd_ = -1;
    std::unique_ptr<std::uint8_t[]> first_;
    std::size_t firstSize_ = 0;
    bool whole_ = false; // the first block is the whole file
    lz::HeaderKind kind_ = lz::HeaderKind::Plain;
    lz::SzddHeader header_;
};

} // namespace corvex::install
