// SPDX-License-Identifier: MIT
#pragma once

// The 14-byte header of an SZDD-compressed file:
//   bytes 0..7   magic 'S' 'Z' 'D' 'D' 0x88 0xF0 0x27 0x33
//   byte  8      compression mode, 'A' (the only one there is)
//   byte  9      the last character of the original name, which the
//                compressed file's name replaces by '_' (0 when not recorded)
//   bytes 10..13 length of the expanded data, little-endian
// Only the magic followed by mode 'A' marks a compressed file; anything else is
// plain data and is copied as it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace corvex::lz {

inline constexpr std::size_t kSzddHeaderSize = 14;

// Largest input the encoder accepts: the expanded length must stay below 2 GiB.
inline constexpr std::uint64_t kMaxCompressInput = 0x7FFFFFFF;

struct SzddHeader {
    char missingChar = 0;     // the name's real last character; 0 when none
    std::uint32_t length = 0; // expanded length in bytes: the truth for decoding
};

enum class HeaderKind {
    Plain,      // not SZDD mode 'A': the file is copied unchanged
    Compressed, // a full header; the compressed data follows it
    Truncated,  // the magic and mode 'A', but the file ends inside the header
};

// Classifies the first bytes of a file (pass at least kSzddHeaderSize bytes
// when the file has them) and, for Compressed, fills *header.
HeaderKind ClassifySzddHeader(std::span<const std::uint8_t> start, SzddHeader* header);

// Writes the 14 header bytes to out.
void WriteSzddHeader(const SzddHeader& header, std::uint8_t* out);

} // namespace corvex::lz
