// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the LZ layer's tests: data generators, sources that read
// awkwardly, and a builder for hand-made compressed streams.

#include "platform/lz/io.h"
#include "platform/lz/szdd_header.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::lz::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

inline Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) {
        x = static_cast<std::uint8_t>(gen());
    }
    return b;
}

// Words and punctuation drawn from a small vocabulary: compresses like text.
inline Bytes TextLike(std::size_t n, unsigned seed) {
    static const char* const kWords[] = {
        "the",    "calculator", "stack", "register", "entry", "display", "value", "of",
        "and",    "to",         "setup", "file",     "copy",  "disk",    "a",     "is",
        "window", "program",    "shows", "key",      "with",  "when",    "each",  "line"};
    std::mt19937 gen(seed);
    Bytes b;
    b.reserve(n + 16);
    while (b.size() < n) {
        const char* w = kWords[gen() % std::size(kWords)];
        b.insert(b.end(), w, w + std::strlen(w));
        unsigned r = gen() % 16;
        b.push_back(r == 0 ? '\n' : r == 1 ? ',' : r == 2 ? '.' : ' ');
    }
    b.resize(n);
    return b;
}

// Hands out at most `step` bytes per Read, to cross every buffer boundary.
class TrickleSource final : public Source {
  public:
    TrickleSource(const Bytes& data, std::size_t step) : data_(data), step_(step) {}
    std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) override {
        std::size_t n = std::min({size, step_, data_.size() - pos_});
        if (n > 0) {
            std::memcpy(buf, data_.data() + pos_, n);
        }
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

  private:
    const Bytes& data_;
    std::size_t step_;
    std::size_t pos_ = 0;
};

// Delivers `good` bytes of data, then fails with EIO.
class FailingSource final : public Source {
  public:
    FailingSource(const Bytes& data, std::size_t good) : data_(data), good_(good) {}
    std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) override {
        std::size_t n = std::min({size, good_ - pos_, data_.size() - pos_});
        if (n == 0) {
            return -1;
        }
        std::memcpy(buf, data_.data() + pos_, n);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }
    int SysError() const override { return EIO; }

  private:
    const Bytes& data_;
    std::size_t good_;
    std::size_t pos_ = 0;
};

// Builds compressed data item by item: control bytes are placed and filled in
// as items are added.
class StreamBuilder {
  public:
    StreamBuilder& Literal(std::uint8_t c) {
        Next(true);
        bytes.push_back(c);
        return *this;
    }
    StreamBuilder& Literals(std::string_view s) {
        for (char c : s) {
            Literal(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    // A match of `len` (3..18) bytes from absolute window position `pos`.
    StreamBuilder& Pair(unsigned pos, unsigned len) {
        Next(false);
        bytes.push_back(static_cast<std::uint8_t>(pos & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(((pos >> 4) & 0xF0) | (len - 3)));
        return *this;
    }
    Bytes bytes;

  private:
    void Next(bool literal) {
        if (bit_ == 8) {
            control_ = bytes.size();
            bytes.push_back(0);
            bit_ = 0;
        }
        if (literal) {
            bytes[control_] |= static_cast<std::uint8_t>(1U << bit_);
        }
        ++bit_;
    }
    std::size_t control_ = 0;
    int bit_ = 8;
};

inline Bytes WithHeader(std::uint32_t length, const Bytes& body, char missing = 'X') {
    Bytes b(kSzddHeaderSize);
    WriteSzddHeader({missing, length}, b.data());
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

} // namespace corvex::lz::testing
