// SPDX-License-Identifier: MIT
#include "platform/lz/compress.h"

#include "platform/lz/format.h"
#include "platform/lz/szdd_header.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace corvex::lz {
namespace {

// The longest match this encoder writes: what the original tools wrote, two
// short of the longest pair the format can express (kLongestPair), so every
// decoder of the format reads the output.
constexpr std::uint32_t kLongestMatchWritten = 16;
// A match never reaches back a whole window, so it never names the window
// position about to be written (decoders agree on that case only by accident
// of how they copy).
constexpr std::uint32_t kMaxDistance = kWindowSize - 1;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 96; // candidates tried per position: speed against ratio
constexpr std::size_t kFlushSize = 64 * 1024;
// Input is read in blocks of this size into a buffer that also keeps the
// window of bytes behind the current position, so memory stays the same
// whatever the input's length.
constexpr std::size_t kReadSize = 1 << 20;
// Bytes past the current position one step of the loop below may read: the
// lazy look at the next position's match and the hashes of the bytes it
// covers.
constexpr std::size_t kLookahead = 64;

// The input seen through a sliding buffer: positions are offsets in the whole
// input; the buffer holds the window behind the current position and at least
// kLookahead bytes ahead of it (or all that is left).
class InputWindow {
  public:
    InputWindow(Source& source, std::size_t length)
        : source_(source), length_(length),
          // A short input takes no more than its own size.
          capacity_(std::min(kCapacity, std::max<std::size_t>(length, 1))),
          buf_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_)) {}

    // Makes positions [at - kWindowSize, at + kLookahead) readable (as far as
    // the input goes). False when the source fails or ends early.
    bool Ensure(std::size_t at) {
        if (end_ - at >= kLookahead || end_ == length_) {
            return true;
        }
        const std::size_t keep = at > kWindowSize ? at - kWindowSize : 0;
        std::memmove(buf_.get(), buf_.get() + (keep - base_), end_ - keep);
        base_ = keep;
        while (end_ < length_ && end_ - base_ < capacity_) {
            const std::size_t want = std::min(capacity_ - (end_ - base_), length_ - end_);
            const std::ptrdiff_t n = source_.Read(buf_.get() + (end_ - base_), want);
            if (n <= 0) {
                sysError_ = n < 0 ? source_.SysError() : 0;
                return false;
            }
            end_ += static_cast<std::size_t>(n);
        }
        return true;
    }

    // True when the source holds nothing past the declared length.
    bool EndsHere() {
        std::uint8_t extra;
        const std::ptrdiff_t n = source_.Read(&extra, 1);
        sysError_ = n < 0 ? source_.SysError() : 0;
        return n == 0;
    }

    const std::uint8_t* at(std::size_t pos) const { return buf_.get() + (pos - base_); }
    std::uint8_t operator[](std::size_t pos) const { return buf_[pos - base_]; }
    int SysError() const { return sysError_; }

  private:
    static constexpr std::size_t kCapacity = kWindowSize + kReadSize;
    Source& source_;
    std::size_t length_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buf_;
    std::size_t base_ = 0; // input position of buf_[0]
    std::size_t end_ = 0;  // input position after the last byte read
    int sysError_ = 0;
};

class Encoder {
  public:
    Encoder(Source& in, std::size_t length, Sink& out)
        : in_(in, length), n_(length), out_(out), head_(std::size_t{1} << kHashBits, -1),
          prev_(kWindowSize, -1) {
        buf_.reserve(kFlushSize + 64);
    }

    Result Run(char missingChar) {
        buf_.resize(kSzddHeaderSize);
        WriteSzddHeader({missingChar, static_cast<std::uint32_t>(n_)}, buf_.data());
        std::size_t i = 0;
        while (i < n_ && !failed_) {
            if (!in_.Ensure(i)) {
                return {Status::ReadError, written_, in_.SysError()};
            }
            std::uint32_t dist = 0;
            std::uint32_t len = Find(i, &dist);
            if (len >= kShortestPair && len < kLongestMatchWritten && i + 1 < n_) {
                // One step of lazy matching: a longer match starting at the
                // next byte is worth a literal now.
                Insert(i);
                std::uint32_t dist2 = 0;
                std::uint32_t len2 = Find(i + 1, &dist2);
                if (len2 > len) {
                    Literal(in_[i]);
                    ++i;
                    len = len2;
                    dist = dist2;
                    Match(i, dist, len);
                    InsertRange(i, i + len);
                } else {
                    Match(i, dist, len);
                    InsertRange(i + 1, i + len);
                }
                i += len;
            } else if (len >= kShortestPair) {
                Match(i, dist, len);
                InsertRange(i, i + len);
                i += len;
            } else {
                Literal(in_[i]);
                Insert(i);
                ++i;
            }
        }
        if (!failed_ && !in_.EndsHere()) {
            return {Status::ReadError, written_, in_.SysError()};
        }
        if (!failed_) {
            Write(buf_.size());
        }
        if (failed_) {
            return {Status::WriteError, written_, out_.SysError()};
        }
        return {Status::Ok, written_, 0};
    }

  private:
    std::uint32_t Hash(std::size_t i) const {
        std::uint32_t v = std::uint32_t(in_[i]) << 16 | std::uint32_t(in_[i + 1]) << 8 | in_[i + 2];
        return (v * 2654435761U) >> (32 - kHashBits);
    }

    void Insert(std::size_t i) {
        if (i + kShortestPair > n_) {
            return;
        }
        std::uint32_t h = Hash(i);
        prev_[i & kWindowMask] = head_[h];
        head_[h] = static_cast<std::int64_t>(i);
    }
    void InsertRange(std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j) {
            Insert(j);
        }
    }

    // Longest match for position i among earlier positions within reach.
    std::uint32_t Find(std::size_t i, std::uint32_t* dist) const {
        if (n_ - i < kShortestPair) {
            return 0;
        }
        const std::uint32_t maxLen =
            static_cast<std::uint32_t>(std::min<std::size_t>(kLongestMatchWritten, n_ - i));
        const std::uint8_t* cur = in_.at(i);
        std::uint32_t best = 0;
        std::int64_t cand = head_[Hash(i)];
        for (int chain = kMaxChain; cand >= 0 && chain > 0; --chain) {
            std::size_t back = i - static_cast<std::size_t>(cand);
            if (back > kMaxDistance) {
                break;
            }
            const std::uint8_t* old = in_.at(static_cast<std::size_t>(cand));
            if (old[best] == cur[best]) {
                std::uint32_t len = 0;
                while (len < maxLen && old[len] == cur[len]) {
                    ++len;
                }
                if (len > best) {
                    best = len;
                    *dist = static_cast<std::uint32_t>(back);
                    if (best == maxLen) {
                        break;
                    }
                }
            }
            std::int64_t next = prev_[static_cast<std::size_t>(cand) & kWindowMask];
            if (next >= cand) {
                break; // the slot was reused by a newer position: the chain ends
            }
            cand = next;
        }
        return best;
    }

    void StartItem() {
        if (bit_ == 8) {
            if (buf_.size() >= kFlushSize) {
                Write(buf_.size());
            }
            control_ = buf_.size();
            buf_.push_back(0);
            bit_ = 0;
        }
    }
    void Literal(std::uint8_t byte) {
        StartItem();
        buf_[control_] |= static_cast<std::uint8_t>(1U << bit_);
        ++bit_;
        buf_.push_back(byte);
    }
    // A match for the bytes at input position `at`, copied from `dist` back,
    // written as the absolute window position of its first byte.
    void Match(std::size_t at, std::uint32_t dist, std::uint32_t len) {
        StartItem();
        ++bit_;
        std::uint32_t pos = (kFirstWritePos + static_cast<std::uint32_t>(at) - dist) & kWindowMask;
        buf_.push_back(static_cast<std::uint8_t>(pos));
        buf_.push_back(static_cast<std::uint8_t>(((pos >> 4) & 0xF0) | (len - kShortestPair)));
    }

    void Write(std::size_t size) {
        if (failed_ || size == 0) {
            return;
        }
        if (!out_.Write(buf_.data(), size)) {
            failed_ = true;
            return;
        }
        written_ += size;
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(size));
        control_ -= std::min(control_, size);
    }

    InputWindow in_;
    std::size_t n_;
    Sink& out_;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
    std::vector<std::uint8_t> buf_;
    std::size_t control_ = 0;
    int bit_ = 8;
    bool failed_ = false;
    std::uint64_t written_ = 0;
};

} // namespace

Result CompressSzdd(std::span<const std::uint8_t> input, char missingChar, Sink& out) {
    MemorySource in(input);
    return CompressSzdd(in, input.size(), missingChar, out);
}

Result CompressSzdd(Source& in, std::uint64_t length, char missingChar, Sink& out) {
    if (length > kMaxCompressInput) {
        return {Status::TooLarge, 0, 0};
    }
    return Encoder(in, static_cast<std::size_t>(length), out).Run(missingChar);
}

} // namespace corvex::lz
