// SPDX-License-Identifier: MIT
// SZDD compression of any data: expanding the output gives the data back, the
// header records its length and the name's last character, and compressing
// the data as a stream gives the same bytes as compressing it in memory.

#include "fuzz/fuzz_support.h"
#include "platform/lz/lz.h"

#include <span>

namespace lz = corvex::lz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char missing = static_cast<char>(data[0]);
    const std::span<const std::uint8_t> plain(data + 1, size - 1);

    lz::MemorySink packed;
    const lz::Result c = lz::CompressSzdd(plain, missing, packed);
    FUZZ_CHECK(c.Ok());
    FUZZ_CHECK(c.written == packed.bytes.size());

    lz::SzddHeader header;
    FUZZ_CHECK(lz::ClassifySzddHeader(packed.bytes, &header) == lz::HeaderKind::Compressed);
    FUZZ_CHECK(header.length == plain.size());
    FUZZ_CHECK(header.missingChar == missing);

    lz::MemorySource in(packed.bytes);
    lz::MemorySink expanded;
    FUZZ_CHECK(lz::ExpandOrCopy(in, expanded).Ok());
    FUZZ_CHECK(
        std::equal(expanded.bytes.begin(), expanded.bytes.end(), plain.begin(), plain.end()));

    lz::MemorySource stream(plain);
    lz::MemorySink streamed;
    FUZZ_CHECK(lz::CompressSzdd(stream, plain.size(), missing, streamed).Ok());
    FUZZ_CHECK(streamed.bytes == packed.bytes);
    return 0;
}
