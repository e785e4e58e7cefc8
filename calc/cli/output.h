// SPDX-License-Identifier: MIT
// Output: what corvex-cli prints, buffered and written to a file descriptor
// with write(2). A failed write is kept, so the program can report it and
// exit 1 instead of finishing as if everything had been printed.
#pragma once

#include <string>
#include <string_view>

namespace corvex::cli {

class Output {
  public:
    // Writes to `fd`, which the caller keeps open while the Output is used.
    explicit Output(int fd) : fd_(fd) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Appends to the buffer; writes it out once it holds a few kilobytes.
    // After a failed write, further text is dropped.
    void Write(std::string_view text);
    void Put(char c);
    Output& operator<<(std::string_view text) {
        Write(text);
        return *this;
    }
    Output& operator<<(char c) {
        Put(c);
        return *this;
    }

    // Writes out what is buffered. False when this or an earlier write failed.
    bool Flush();

    bool Failed() const { return error_ != 0; }
    // The errno of the failed write (0 while none failed).
    int Error() const { return error_; }

  private:
    static constexpr std::size_t kFlushAt = 16 * 1024;

    int fd_;
    int error_ = 0;
    std::string buffer_;
};

} // namespace corvex::cli
