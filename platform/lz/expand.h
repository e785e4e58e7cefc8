// SPDX-License-Identifier: MIT
#pragma once

// Expansion of SZDD data: LZSS over a 4096-byte window that starts filled with
// spaces and is written from position 4096 - 16. Each control byte governs the
// next eight items, low bit first: a 1 bit is a literal byte, a 0 bit a
// two-byte pair naming a window position (12 bits: the low byte, then the high
// nibble of the second byte) and a length (low nibble of the second byte + 3,
// so 3..18). Matches are copied byte by byte: they may overlap the bytes they
// produce, wrap around the window, and read window positions never written
// (those hold the initial spaces; that is valid data).
//
// Contract for bad input: the header's length is the truth. Output stops there
// and never exceeds it; data after it is ignored. A stream that ends before the
// length is reached (after a control byte, inside a pair, or right after the
// header) gives Corrupt, with the bytes decoded so far already handed to the
// sink. Every item consumes input, so no input makes the decoder loop.

#include "platform/lz/io.h"
#include "platform/lz/status.h"
#include "platform/lz/szdd_header.h"

#include <cstdint>

namespace corvex::lz {

// Expands the compressed data that follows a header into `out`, stopping after
// `length` bytes.
Result ExpandSzddBody(Source& body, std::uint32_t length, Sink& out);

// Reads a whole file image from `in`: SZDD mode 'A' data is expanded, anything
// else is copied byte for byte. When header is not null it receives the header
// of compressed data (left untouched for plain data); kind, when not null,
// receives how the start was classified. A truncated header gives Corrupt.
Result ExpandOrCopy(Source& in, Sink& out, SzddHeader* header = nullptr,
                    HeaderKind* kind = nullptr);

} // namespace corvex::lz
