#pragma once

// SZDD compression: the header followed by LZSS data that every SZDD decoder
// reads (matches of 3 to 16 bytes, as the original tools wrote them, and only
// ever referring to bytes already written).

#include "platform/lz/io.h"
#include "platform/lz/status.h"

#include <cstdint>
#include <span>

namespace corvex::lz {

// Compresses `input` into `out` (header included). `missingChar` is stored in
// the header as the original name's last character (0 for none). Inputs of
// 2 GiB or more give kTooLarge and write nothing.
Result CompressSzdd(std::span<const std::uint8_t> input, char missingChar, Sink& out);

// The same for a stream: reads `in` to its end first (refusing with kTooLarge,
// before writing anything, once it passes 2 GiB).
Result CompressSzdd(Source& in, char missingChar, Sink& out);

} // namespace corvex::lz
