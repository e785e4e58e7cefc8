// SPDX-License-Identifier: MIT
#pragma once

// Shared by the fuzz targets: a check that stops the run with a message (so
// libFuzzer keeps the input and the corpus replay fails), and a reader that
// takes typed values and texts from the fuzzer's bytes, giving zeros and
// empty texts once they run out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace corvex::fuzz {

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t left() const { return size_ - pos_; }

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    // A text of up to maxLength bytes, its length given by the byte before it.
    std::string Text(std::size_t maxLength = 255) {
        const std::size_t n = Byte() % (maxLength + 1);
        return Take(n);
    }

    // What is left of the input.
    std::string Rest() { return Take(left()); }

  private:
    std::string Take(std::size_t n) {
        n = n < left() ? n : left();
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A directory of this process's own under the temporary directory, made on
// first use and removed when the process ends.
const std::filesystem::path& ScratchDirectory(std::string_view purpose);

} // namespace corvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
