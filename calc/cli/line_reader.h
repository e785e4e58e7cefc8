// SPDX-License-Identifier: MIT
// LineReader: standard input (or any file descriptor) a line at a time, read
// in blocks with read(2), so that a run holds one line and one block however
// long the input is.
#pragma once

#include "calc/cli/output.h"

#include <cstddef>
#include <memory>
#include <string>

namespace corvex::cli {

class LineReader {
  public:
    // Before each read, which may wait for the writer at the other end,
    // `pending` (when given) is flushed, so that what the lines so far
    // printed reaches the reader of the output first.
    explicit LineReader(int fd, Output* pending = nullptr);

    // The next line, without its line feed (the last line may lack one).
    // False at the end of the input or on a read error.
    bool Next(std::string& line);

    // The errno of a failed read, 0 at a plain end of input.
    int Error() const { return error_; }

  private:
    static constexpr std::size_t kBlock = 64 * 1024;

    // Refills the block; false at the end of the input or on an error.
    bool Fill();

    int fd_;
    Output* pending_;
    std::unique_ptr<char[]> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
    bool ended_ = false;
};

} // namespace corvex::cli
