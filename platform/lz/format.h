// SPDX-License-Identifier: MIT
#pragma once

// Facts of the SZDD data format shared by the encoder and the decoder: the
// window, where writing starts in it, and what a pair can express.

#include <cstdint>

namespace corvex::lz {

// The window: 4096 bytes, initially spaces, written from kFirstWritePos on.
inline constexpr std::uint32_t kWindowSize = 4096;
inline constexpr std::uint32_t kWindowMask = kWindowSize - 1;
inline constexpr std::uint32_t kFirstWritePos = kWindowSize - 16;

// A pair's length is its low nibble plus kShortestPair, so 3 to 18 bytes.
inline constexpr std::uint32_t kShortestPair = 3;
inline constexpr std::uint32_t kLongestPair = kShortestPair + 15;

} // namespace corvex::lz
