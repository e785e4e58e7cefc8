// SPDX-License-Identifier: MIT
#include "bench/szdd/sample_data.h"

#include <cstring>
#include <random>
#include <string>

namespace corvex::bench {

// Builds benchmark input from generators with fixed seeds, so repeated runs of the same build get
// the same bytes. Both generators append whole pieces until the requested size is reached, then
// cut off the excess; Sample picks one of them by name.
std::vector<std::uint8_t> TextLikeSample(std::size_t size) {
    // A vocabulary of a few thousand made-up words with a skewed choice, so
    // frequent words repeat close by and rare ones far apart, as in prose.
    std::mt19937 gen(1);
    std::vector<std::string> words;
    for (int i = 0; i < 4000; ++i) {
        std::string w;
        int len = 1 + static_cast<int>(gen() % 9);
        for (int k = 0; k < len; ++k) {
            w += static_cast<char>('a' + gen() % 26);
        }
        words.push_back(w);
    }
    std::vector<std::uint8_t> out;
    // The last round can overshoot by a word of at most 9 letters and one separator, so 64 spare
    // bytes avoid any reallocation.
    out.reserve(size + 64);
    std::geometric_distribution<int> pick(0.01);
    int column = 0;
    while (out.size() < size) {
        // With p = 0.01 the mean index is 99, so low-numbered words dominate. The modulo keeps the
        // rare large draws inside the 4,000 words.
        const std::string& w = words[static_cast<std::size_t>(pick(gen)) % words.size()];
        out.insert(out.end(), w.begin(), w.end());
        column += static_cast<int>(w.size()) + 1;
        unsigned r = gen() % 20;
        // The column already counts the separator: at column 68 a 5-letter word gives 74, so a
        // line break takes the place of the space.
        if (column > 72) {
            out.push_back('\n');
            column = 0;
        } else {
            out.push_back(r == 0 ? ',' : r == 1 ? '.' : ' ');
        }
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> BinaryLikeSample(std::size_t size) {
    std::mt19937 gen(2);
    std::vector<std::uint8_t> out;
    // The longest single piece is 63 words of 4 bytes, 252 bytes, well within the spare room.
    out.reserve(size + 4096);
    while (out.size() < size) {
        switch (gen() % 5) {
        case 0: // noise: compressed resources, tables of hashes
            for (unsigned n = 16 + gen() % 200; n > 0; --n) {
                out.push_back(static_cast<std::uint8_t>(gen()));
            }
            break;
        case 1: // zero padding
            out.insert(out.end(), 8 + gen() % 120, 0);
            break;
        case 2: // little-endian words of small values
            for (unsigned n = 4 + gen() % 60; n > 0; --n) {
                std::uint32_t v = gen() % 4096;
                for (int b = 0; b < 4; ++b) {
                    // Low byte first: 0x0ABC becomes BC 0A 00 00. Values stay below 4096, so the
                    // upper two bytes are always zero.
                    out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
                }
            }
            break;
        default: // a fragment repeated from not far back: common code sequences
            if (out.size() > 4096) {
                std::size_t len = 4 + gen() % 40;
                // The start lies 1 to 4000 bytes before the end. The size test above keeps this
                // subtraction from wrapping below zero.
                std::size_t from = out.size() - 1 - gen() % 4000;
                for (std::size_t k = 0; k < len; ++k) {
                    // The copy may run into bytes it has just appended. Starting 1 byte back with
                    // len 10 repeats the last byte ten times, so the vector must be read afresh at
                    // each step.
                    out.push_back(out[from + k]);
                }
                out.push_back(static_cast<std::uint8_t>(gen()));
            } else {
                out.push_back(static_cast<std::uint8_t>(gen()));
            }
            break;
        }
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> Sample(std::string_view kind, std::size_t size) {
    if (kind == "text") {
        return TextLikeSample(size);
    }
    if (kind == "binary") {
        return BinaryLikeSample(size);
    }
    return {};
}

} // namespace corvex::bench
