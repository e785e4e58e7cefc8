// SPDX-License-Identifier: MIT
#pragma once

// Deterministic 32 MiB inputs for the SZDD benchmarks: text-like (words,
// spaces and line breaks, compressing about 2.3:1 in SZDD, as prose does) and binary-like
// (code-like records, zero padding, tables of small integers, repeated
// fragments and stretches of noise, as in a program file).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace corvex::bench {

inline constexpr std::size_t kSampleSize = 32u << 20;

std::vector<std::uint8_t> TextLikeSample(std::size_t size = kSampleSize);
std::vector<std::uint8_t> BinaryLikeSample(std::size_t size = kSampleSize);

// "text" or "binary"; an empty vector for any other kind.
std::vector<std::uint8_t> Sample(std::string_view kind, std::size_t size = kSampleSize);

} // namespace corvex::bench
