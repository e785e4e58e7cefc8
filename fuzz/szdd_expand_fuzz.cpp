// SPDX-License-Identifier: MIT
// SZDD expansion of any file image, read in pieces of a size the input
// chooses: no read or write out of bounds, never more output than the
// header's length, success only with exactly that length, and plain data
// copied unchanged.

#include "fuzz/fuzz_support.h"
#include "platform/lz/lz.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

namespace lz = corvex::lz;

// Hands out the image `step` bytes at a time.
class PieceSource final : public lz::Source {
  public:
    PieceSource(std::span<const std::uint8_t> data, std::size_t step) : data_(data), step_(step) {}
    std::ptrdiff_t Read(std::uint8_t* buf, std::size_t size) override {
        const std::size_t n = std::min({size, step_, data_.size() - pos_});
        if (n > 0) {
            std::memcpy(buf, data_.data() + pos_, n);
        }
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

  private:
    std::span<const std::uint8_t> data_;
    std::size_t step_;
    std::size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the read size: 1 to 64 bytes, or everything at once.
    const std::size_t step = data[0] < 0xC0 ? data[0] % 64 + 1 : std::size_t{1} << 20;
    const std::span<const std::uint8_t> image(data + 1, size - 1);

    PieceSource in(image, step);
    lz::MemorySink out;
    lz::SzddHeader header;
    lz::HeaderKind kind = lz::HeaderKind::Plain;
    const lz::Result r = lz::ExpandOrCopy(in, out, &header, &kind);

    FUZZ_CHECK(r.written == out.bytes.size());
    switch (kind) {
    case lz::HeaderKind::Compressed:
        FUZZ_CHECK(out.bytes.size() <= header.length);
        FUZZ_CHECK(r.status == lz::Status::Ok || r.status == lz::Status::Corrupt);
        FUZZ_CHECK((r.status == lz::Status::Ok) == (out.bytes.size() == header.length));
        break;
    case lz::HeaderKind::Truncated:
        FUZZ_CHECK(r.status == lz::Status::Corrupt);
        FUZZ_CHECK(out.bytes.empty());
        break;
    case lz::HeaderKind::Plain:
        FUZZ_CHECK(r.Ok());
        FUZZ_CHECK(std::equal(out.bytes.begin(), out.bytes.end(), image.begin(), image.end()));
        break;
    }
    return 0;
}
