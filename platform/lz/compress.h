// SPDX-License-Identifier: MIT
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
// 2 GiB or more give TooLarge and write nothing.
Result CompressSzdd(std::span<const std::uint8_t> input, char missingChar, Sink& out);

// The same for a stream of `length` bytes, which the header records before
// any data is read. The input passes through a buffer of about a megabyte, so
// memory does not grow with the length. ReadError when `in` fails, or when it
// ends before `length` bytes or holds more (sysError 0 then): the output
// written so far is not a true image of the input.
Result CompressSzdd(Source& in, std::uint64_t length, char missingChar, Sink& out);

} // namespace corvex::lz
