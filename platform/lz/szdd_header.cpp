// SPDX-License-Identifier: MIT
#include "platform/lz/szdd_header.h"

#include <algorithm>
#include <cstring>

namespace corvex::lz {
namespace {

constexpr std::uint8_t kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::uint8_t kModeA = 'A';

} // namespace

HeaderKind ClassifySzddHeader(std::span<const std::uint8_t> start, SzddHeader* header) {
    // The magic and mode must be complete to count: a file that merely begins
    // with a prefix of them is plain data.
    if (start.size() < sizeof kMagic + 1 || std::memcmp(start.data(), kMagic, sizeof kMagic) != 0 ||
        start[8] != kModeA) {
        return HeaderKind::Plain;
    }
    if (start.size() < kSzddHeaderSize) {
        return HeaderKind::Truncated;
    }
    if (header) {
        header->missingChar = static_cast<char>(start[9]);
        header->length = std::uint32_t(start[10]) | std::uint32_t(start[11]) << 8 |
                         std::uint32_t(start[12]) << 16 | std::uint32_t(start[13]) << 24;
    }
    return HeaderKind::Compressed;
}

void WriteSzddHeader(const SzddHeader& header, std::uint8_t* out) {
    std::copy(std::begin(kMagic), std::end(kMagic), out);
    out[8] = kModeA;
    out[9] = static_cast<std::uint8_t>(header.missingChar);
    for (int i = 0; i < 4; ++i) {
        out[10 + i] = static_cast<std::uint8_t>(header.length >> (8 * i));
    }
}

} // namespace corvex::lz
