// SPDX-License-Identifier: MIT
#include "platform/lz/expand.h"

#include "platform/lz/format.h"
#include "platform/lz/write_behind.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace corvex::lz {
namespace {

// One control byte governs eight items: at most this much output and input.
constexpr std::uint32_t kGroupOut = 8 * kLongestPair;
constexpr std::size_t kGroupIn = 1 + 8 * 2;
constexpr std::size_t kInSize = 64 * 1024;

// Buffered compressed input. Fill moves what is left to the front and reads
// until `want` bytes are there or the source ends.
class Input {
  public:
    explicit Input(Source& source)
        : source_(source), buf_(std::make_unique_for_overwrite<std::uint8_t[]>(kInSize)),
          pos(buf_.get()), end(buf_.get()) {}

    // False on a read error; otherwise fewer than `want` bytes remain only at
    // the end of the source.
    bool Fill(std::size_t want) {
        std::size_t avail = static_cast<std::size_t>(end - pos);
        if (avail >= want || eof_) {
            return true;
        }
        std::memmove(buf_.get(), pos, avail);
        pos = buf_.get();
        while (avail < want) {
            std::ptrdiff_t n = source_.Read(buf_.get() + avail, kInSize - avail);
            if (n < 0) {
                end = pos + avail;
                return false;
            }
            if (n == 0) {
                eof_ = true;
                break;
            }
            avail += static_cast<std::size_t>(n);
        }
        end = pos + avail;
        return true;
    }
    std::size_t Available() const { return static_cast<std::size_t>(end - pos); }
    int SysError() const { return source_.SysError(); }

  private:
    Source& source_;
    std::unique_ptr<std::uint8_t[]> buf_;
    bool eof_ = false;

  public:
    const std::uint8_t* pos;
    const std::uint8_t* end;
};

// Window positions of the output buffer's bytes, kept by value in the decoding
// loop: the bytes it stores may alias anything, so a position read through the
// Output object would be reloaded after every store.
struct Ring {
    std::uintptr_t origin; // an address whose window position is 0

    // Distance back from `at` to window position `pos`, 1..4096: a position
    // equal to the write position names the byte written 4096 bytes ago.
    std::uint32_t Distance(const std::uint8_t* at, std::uint32_t pos) const {
        auto ringPos = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(at) - origin);
        return ((ringPos - pos - 1) & kWindowMask) + 1;
    }
};

// Output is handed to the sink in blocks of this size (a multiple of the page
// size, from page-aligned buffers), and an output of at least
// kWriteBehindFrom bytes is written on a thread of its own while the next
// block is decoded.
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::uint64_t kWriteBehindFrom = 2 * kBlockSize;

// The window kept as linear history: a buffer holds the 4096 bytes produced
// before its first block byte (initially the window's spaces), then the bytes
// produced since. A match is a distance back from the write position, so it
// reads the buffer directly; positions never written read as the spaces.
// Once a whole block is there it goes to the sink straight from the buffer;
// with writing behind, decoding goes on meanwhile in a second buffer.
class Output {
  public:
    Output(Sink& sink, std::uint32_t length)
        : block_(static_cast<std::size_t>(std::clamp<std::uint64_t>(
              (std::uint64_t{length} + kWindowSize - 1) & ~std::uint64_t{kWindowMask}, kWindowSize,
              kBlockSize))),
          writer_(sink, length >= kWriteBehindFrom) {
        const std::size_t size = kWindowSize + block_ + kOverrun;
        for (int i = 0; i < (length >= kWriteBehindFrom ? 2 : 1); ++i) {
            buf_[i].reset(new (std::align_val_t{kWindowSize}) std::uint8_t[size]);
            // Zeroed past the window: a match copy may load bytes beyond the
            // write position (and store them back unused), so none is left
            // indeterminate.
            std::memset(buf_[i].get() + kWindowSize, 0, size - kWindowSize);
        }
        std::memset(buf_[0].get(), ' ', kWindowSize);
        w = buf_[0].get() + kWindowSize;
        limit = w + block_ + kGroupOut;
    }
    // Nothing may be left writing from a buffer when the buffers go.
    ~Output() { writer_.Wait(); }

    // The ring positions of the current buffer as it is until the next flush.
    Ring ring() const {
        return {reinterpret_cast<std::uintptr_t>(buf_[current_].get() + kWindowSize) - bias_};
    }

    // Hands on what the current buffer holds, one block at most, and goes on
    // in the next buffer (the other one when writing behind) with the 4096
    // bytes before the new write position as its history and the bytes past
    // the block after them. The ring position of the write position stays what
    // it was. False once a write has failed.
    bool Flush() {
        std::uint8_t* base = buf_[current_].get();
        const std::size_t n = static_cast<std::size_t>(w - (base + kWindowSize));
        if (n == 0) {
            return writer_.Wait();
        }
        const std::size_t take = std::min(n, block_);
        if (!writer_.Wait()) {
            return false;
        }
        const int next = buf_[1] ? current_ ^ 1 : current_;
        std::uint8_t* to = buf_[next].get();
        if (next != current_) {
            std::memcpy(to, base + take, kWindowSize + n - take);
            writer_.Start(base + kWindowSize, take);
        } else {
            writer_.Start(base + kWindowSize, take);
            std::memmove(to, base + take, kWindowSize + n - take);
        }
        bias_ += static_cast<std::uint32_t>(take);
        current_ = next;
        w = to + kWindowSize + (n - take);
        limit = to + kWindowSize + block_ + kGroupOut;
        return true;
    }
    // Hands everything on and waits until it is written; false when a write
    // failed.
    bool Finish() {
        while (w != buf_[current_].get() + kWindowSize) {
            if (!Flush()) {
                return false;
            }
        }
        return writer_.Wait();
    }
    std::uint64_t Written() { return writer_.Wait(), writer_.Written(); }
    int SysError() { return writer_.Wait(), writer_.SysError(); }

  private:
    struct AlignedDelete {
        void operator()(std::uint8_t* p) const {
            ::operator delete[](p, std::align_val_t{kWindowSize});
        }
    };
    // Past a full block: the rest of a group begun just before its end, and
    // what a match copy stores beyond the bytes it produces.
    static constexpr std::size_t kOverrun = kGroupOut + kLongestPair;

    std::size_t block_;
    std::unique_ptr<std::uint8_t[], AlignedDelete> buf_[2];
    int current_ = 0;
    std::uint32_t bias_ = kFirstWritePos; // ring position of the first block byte, mod 4096
    WriteBehind writer_;

  public:
    std::uint8_t* w;
    std::uint8_t* limit; // a group may start while this is kGroupOut or more away
};

// Copies a match of `len` bytes from `dist` back (1..4096). Writes
// kLongestPair bytes whatever `len` is: the excess is overwritten by the items
// that follow. A source that ends before the bytes it produces begin is copied
// in one piece; one that overlaps them is copied in steps that each read only
// bytes already written.
[[gnu::always_inline]] inline void CopyMatch(std::uint8_t* w, std::uint32_t dist,
                                             std::uint32_t len) {
    const std::uint8_t* src = w - dist;
    if (dist >= len) [[likely]] {
        // Loaded whole before storing, so the bytes past the match's end that
        // the load may overlap are only copied, never read as data.
        std::uint8_t head[16];
        std::uint8_t tail[2];
        std::memcpy(head, src, 16);
        std::memcpy(w, head, 16);
        std::memcpy(tail, src + 16, 2);
        std::memcpy(w + 16, tail, 2);
    } else if (dist == 1) {
        std::memset(w, *src, kLongestPair); // a run of one byte
    } else if (dist >= 8) {
        std::memcpy(w, src, 8);
        std::memcpy(w + 8, src + 8, 8);
        std::memcpy(w + 16, src + 16, 2);
    } else {
        for (std::uint32_t j = 0; j < len; ++j) {
            w[j] = src[j];
        }
    }
}

// Decodes the items of half a control byte (`bits`, low bit first, 1 for a
// literal), unrolled so that nothing branches on which kind an item is.
template <unsigned bits, int count>
[[gnu::always_inline]] inline void DecodeItems(const std::uint8_t*& ip, std::uint8_t*& w,
                                               Ring ring) {
    if constexpr (count > 0) {
        if constexpr ((bits & 1) != 0) {
            *w++ = *ip++;
        } else {
            std::uint32_t pos = ip[0] | (std::uint32_t(ip[1] & 0xF0) << 4);
            std::uint32_t len = (ip[1] & 0x0F) + kShortestPair;
            ip += 2;
            CopyMatch(w, ring.Distance(w, pos), len);
            w += len;
        }
        DecodeItems<(bits >> 1), count - 1>(ip, w, ring);
    }
}

template <>
[[gnu::always_inline]] inline void DecodeItems<0xF, 4>(const std::uint8_t*& ip, std::uint8_t*& w,
                                                       Ring) {
    std::memcpy(w, ip, 4);
    ip += 4;
    w += 4;
}

[[gnu::always_inline]] inline void DecodeHalf(unsigned bits, const std::uint8_t*& ip,
                                              std::uint8_t*& w, Ring ring) {
    switch (bits) {
#define CORVEX_LZ_HALF(n)                                                                          \
    case n:                                                                                        \
        DecodeItems<n, 4>(ip, w, ring);                                                            \
        break;
        CORVEX_LZ_HALF(0)
        CORVEX_LZ_HALF(1)
        CORVEX_LZ_HALF(2)
        CORVEX_LZ_HALF(3)
        CORVEX_LZ_HALF(4)
        CORVEX_LZ_HALF(5)
        CORVEX_LZ_HALF(6)
        CORVEX_LZ_HALF(7)
        CORVEX_LZ_HALF(8)
        CORVEX_LZ_HALF(9)
        CORVEX_LZ_HALF(10)
        CORVEX_LZ_HALF(11)
        CORVEX_LZ_HALF(12)
        CORVEX_LZ_HALF(13)
        CORVEX_LZ_HALF(14)
        CORVEX_LZ_HALF(15)
#undef CORVEX_LZ_HALF
    }
}

// Decodes whole groups while a group can neither run out of input nor pass
// the output buffer or the declared length, so the inner loop checks nothing.
// Returns the number of bytes produced.
std::uint32_t DecodeGroups(Input& in, Output& out, std::uint32_t remaining) {
    const std::uint8_t* ip = in.pos;
    const std::uint8_t* const iend = in.end;
    std::uint8_t* w = out.w;
    std::uint8_t* const start = w;
    const Ring ring = out.ring();
    while (remaining - static_cast<std::uint32_t>(w - start) >= kGroupOut &&
           out.limit - w >= static_cast<std::ptrdiff_t>(kGroupOut) &&
           static_cast<std::size_t>(iend - ip) >= kGroupIn) {
        unsigned control = *ip++;
        if (control == 0xFF) {
            std::memcpy(w, ip, 8);
            ip += 8;
            w += 8;
            continue;
        }
        DecodeHalf(control & 0xF, ip, w, ring);
        DecodeHalf(control >> 4, ip, w, ring);
    }
    in.pos = ip;
    out.w = w;
    return static_cast<std::uint32_t>(w - start);
}

Result Finish(Output& out, Status status, int sysError = 0) {
    if (!out.Finish() && status == Status::Ok) {
        return {Status::WriteError, out.Written(), out.SysError()};
    }
    return {status, out.Written(), sysError};
}

} // namespace

Result ExpandSzddBody(Source& body, std::uint32_t length, Sink& sink) {
    Input in(body);
    Output out(sink, length);
    std::uint32_t remaining = length;
    while (remaining > 0) {
        if (!in.Fill(kGroupIn)) {
            return Finish(out, Status::ReadError, in.SysError());
        }
        if (out.limit - out.w < static_cast<std::ptrdiff_t>(kGroupOut) && !out.Flush()) {
            return {Status::WriteError, out.Written(), out.SysError()};
        }
        if (in.Available() >= kGroupIn && remaining >= kGroupOut) {
            remaining -= DecodeGroups(in, out, remaining);
            continue; // refill and flush, then decode on
        }
        // One group near the end of the input, the output buffer or the
        // declared length, checking every item.
        if (in.Available() == 0) {
            return Finish(out, Status::Corrupt);
        }
        unsigned control = *in.pos++;
        for (int k = 0; k < 8 && remaining > 0; ++k, control >>= 1) {
            if (out.limit - out.w < static_cast<std::ptrdiff_t>(kLongestPair) && !out.Flush()) {
                return {Status::WriteError, out.Written(), out.SysError()};
            }
            std::size_t need = (control & 1) ? 1 : 2;
            if (!in.Fill(need)) {
                return Finish(out, Status::ReadError, in.SysError());
            }
            if (in.Available() < need) {
                return Finish(out, Status::Corrupt);
            }
            if (control & 1) {
                *out.w++ = *in.pos++;
                --remaining;
                continue;
            }
            std::uint32_t pos = in.pos[0] | (std::uint32_t(in.pos[1] & 0xF0) << 4);
            std::uint32_t len = std::min((in.pos[1] & 0x0FU) + kShortestPair, remaining);
            in.pos += 2;
            std::uint8_t* w = out.w;
            const std::uint8_t* src = w - out.ring().Distance(w, pos);
            for (std::uint32_t j = 0; j < len; ++j) {
                w[j] = src[j];
            }
            out.w = w + len;
            remaining -= len;
        }
    }
    return Finish(out, Status::Ok);
}

Result ExpandOrCopy(Source& in, Sink& out, SzddHeader* header, HeaderKind* kind) {
    std::uint8_t start[kSzddHeaderSize];
    std::size_t got = 0;
    while (got < sizeof start) {
        std::ptrdiff_t n = in.Read(start + got, sizeof start - got);
        if (n < 0) {
            return {Status::ReadError, 0, in.SysError()};
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    SzddHeader found;
    HeaderKind k = ClassifySzddHeader({start, got}, &found);
    if (kind) {
        *kind = k;
    }
    if (k == HeaderKind::Truncated) {
        return {Status::Corrupt, 0, 0};
    }
    if (k == HeaderKind::Compressed) {
        if (header) {
            *header = found;
        }
        return ExpandSzddBody(in, found.length, out);
    }
    // Plain data: the bytes already read, then the rest block by block.
    Result result;
    if (got > 0 && !out.Write(start, got)) {
        return {Status::WriteError, 0, out.SysError()};
    }
    result.written = got;
    auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kInSize);
    for (;;) {
        std::ptrdiff_t n = in.Read(block.get(), kInSize);
        if (n < 0) {
            return {Status::ReadError, result.written, in.SysError()};
        }
        if (n == 0) {
            return result;
        }
        if (!out.Write(block.get(), static_cast<std::size_t>(n))) {
            return {Status::WriteError, result.written, out.SysError()};
        }
        result.written += static_cast<std::uint64_t>(n);
    }
}

} // namespace corvex::lz
