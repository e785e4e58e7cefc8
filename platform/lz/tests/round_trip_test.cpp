// SPDX-License-Identifier: MIT
// Compression followed by expansion gives the input back, and the compressed
// stream keeps to what every SZDD decoder reads.

#include "platform/lz/compress.h"
#include "platform/lz/expand.h"
#include "platform/lz/tests/test_support.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

namespace corvex::lz {
namespace {

using testing::Bytes;

Bytes Repeat(std::string_view unit, std::size_t n) {
    Bytes b;
    while (b.size() < n) {
        b.insert(b.end(), unit.begin(), unit.end());
    }
    b.resize(n);
    return b;
}

// A period of `period` random bytes repeated: matches reach exactly that far.
Bytes Periodic(std::size_t period, std::size_t n) {
    Bytes unit = testing::RandomBytes(period, static_cast<unsigned>(period));
    Bytes b;
    while (b.size() < n) {
        b.insert(b.end(), unit.begin(), unit.end());
    }
    b.resize(n);
    return b;
}

struct Input {
    std::string name;
    Bytes data;
};

std::vector<Input> Inputs() {
    std::vector<Input> v = {
        {"empty", {}},
        {"one byte", testing::ToBytes("x")},
        {"two bytes", testing::ToBytes("xy")},
        {"three equal bytes", testing::ToBytes("aaa")},
        {"fifteen bytes", testing::ToBytes("abcabcabcabcabc")},
        {"sixteen bytes", testing::ToBytes("0123456789abcdef")},
        {"seventeen equal bytes", Repeat("z", 17)},
        {"spaces only", Repeat(" ", 5000)},
        {"zero byte repeated", Repeat(std::string_view("\0", 1), 100000)},
        {"two bytes repeated", Repeat("ab", 100001)},
        {"period of 4095", Periodic(4095, 20000)},
        {"period of 4096", Periodic(4096, 20000)},
        {"period of 4097", Periodic(4097, 20000)},
        {"random", testing::RandomBytes(100000, 1)},
        {"text", testing::TextLike(300000, 2)},
    };
    for (std::size_t n : {4095, 4096, 4097, 65535, 65536, 65537}) {
        v.push_back(
            {"text of " + std::to_string(n), testing::TextLike(n, static_cast<unsigned>(n))});
    }
    return v;
}

// Walks a compressed body and checks the limits the old decoders rely on: a
// pair copies 3 to 16 bytes, only from bytes already produced and less than a
// whole window back.
void ExpectPortableStream(const Bytes& body, std::size_t length) {
    std::size_t produced = 0;
    std::size_t i = 0;
    while (produced < length) {
        ASSERT_LT(i, body.size());
        unsigned control = body[i++];
        for (int k = 0; k < 8 && produced < length; ++k, control >>= 1) {
            if (control & 1) {
                ++i;
                ++produced;
                continue;
            }
            ASSERT_LT(i + 1, body.size());
            unsigned pos = body[i] | ((body[i + 1] & 0xF0U) << 4);
            unsigned len = (body[i + 1] & 0x0FU) + 3;
            i += 2;
            unsigned cur = static_cast<unsigned>((4080 + produced) & 4095);
            std::size_t dist = ((cur - pos - 1) & 4095U) + 1;
            ASSERT_LE(len, 16U) << "at output " << produced;
            ASSERT_LE(dist, produced) << "reads unwritten window at output " << produced;
            ASSERT_LE(dist, 4095U) << "at output " << produced;
            produced += len;
        }
    }
    EXPECT_EQ(produced, length);
    EXPECT_EQ(i, body.size()) << "stray bytes after the data";
}

TEST(CompressSzdd, RoundTripsAndStaysPortable) {
    for (const Input& in : Inputs()) {
        SCOPED_TRACE(in.name);
        MemorySink packed;
        Result c = CompressSzdd(in.data, 'T', packed);
        ASSERT_EQ(c.status, Status::Ok);
        EXPECT_EQ(c.written, packed.bytes.size());

        SzddHeader header;
        ASSERT_EQ(ClassifySzddHeader(packed.bytes, &header), HeaderKind::Compressed);
        EXPECT_EQ(header.missingChar, 'T');
        EXPECT_EQ(header.length, in.data.size());
        ExpectPortableStream(Bytes(packed.bytes.begin() + kSzddHeaderSize, packed.bytes.end()),
                             in.data.size());

        MemorySource src(packed.bytes);
        MemorySink out;
        ASSERT_EQ(ExpandOrCopy(src, out).status, Status::Ok);
        EXPECT_TRUE(out.bytes == in.data);
    }
}

TEST(CompressSzdd, FindsMatches) {
    struct Case {
        const char* name;
        Bytes data;
        std::size_t atMost;
    } cases[] = {
        // 16 bytes per two-byte pair plus control bytes: about 1/7.
        {"one byte repeated", Repeat("a", 160000), 160000 / 7},
        {"period of 4095", Periodic(4095, 40950), 4095 + 36855 / 6},
        {"text", testing::TextLike(200000, 9), 200000 / 2},
    };
    for (const Case& c : cases) {
        MemorySink packed;
        ASSERT_TRUE(CompressSzdd(c.data, 0, packed).Ok());
        EXPECT_LE(packed.bytes.size(), c.atMost) << c.name;
    }
}

// A stream gives the bytes the whole input in memory gives, whatever its
// reads deliver; the sizes cross the input buffer (a megabyte behind a
// 4096-byte window) at and around its refills.
TEST(CompressSzdd, StreamInputGivesTheSameBytes) {
    const Bytes text = testing::TextLike(3 << 20, 4);
    const Bytes noise = testing::RandomBytes((1 << 20) + 4096 + 64, 8);
    struct Case {
        const char* name;
        const Bytes& data;
        std::size_t size;
        std::size_t step;
    } cases[] = {
        {"text in large reads", text, text.size(), 100000},
        {"text in odd reads", text, (1 << 20) + 4096 + 1, 4093},
        {"text of one buffer", text, (1 << 20) + 4096, 1 << 20},
        {"noise past one buffer", noise, noise.size(), 65536},
        {"a few bytes", text, 5, 1},
        {"nothing", text, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes data(c.data.begin(), c.data.begin() + static_cast<std::ptrdiff_t>(c.size));
        MemorySink direct;
        ASSERT_TRUE(CompressSzdd(data, 'E', direct).Ok());
        testing::TrickleSource in(data, c.step);
        MemorySink streamed;
        Result r = CompressSzdd(in, data.size(), 'E', streamed);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.written, streamed.bytes.size());
        EXPECT_TRUE(direct.bytes == streamed.bytes);
    }
}

// A stream shorter or longer than the length its header was given is a read
// error with no system error: the output cannot be a true image of it.
TEST(CompressSzdd, StreamOfAnotherLengthIsAReadError) {
    const Bytes data = testing::TextLike(200000, 12);
    for (std::uint64_t length : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{199999},
                                 std::uint64_t{200001}, std::uint64_t{5000000}}) {
        SCOPED_TRACE(length);
        testing::TrickleSource in(data, 70000);
        MemorySink out;
        Result r = CompressSzdd(in, length, 'T', out);
        EXPECT_EQ(r.status, Status::ReadError);
        EXPECT_EQ(r.sysError, 0);
    }
}

TEST(CompressSzdd, ReportsReadAndWriteErrors) {
    Bytes data = testing::TextLike(300000, 6);
    testing::FailingSource bad(data, 1000);
    MemorySink out;
    Result r = CompressSzdd(bad, data.size(), 'T', out);
    EXPECT_EQ(r.status, Status::ReadError);
    EXPECT_EQ(r.sysError, EIO);

    for (std::uint64_t limit : {0ULL, 13ULL, 14ULL, 70000ULL}) {
        MemorySink kept;
        FailingSink full(kept, limit);
        Result w = CompressSzdd(data, 'T', full);
        EXPECT_EQ(w.status, Status::WriteError) << limit;
        EXPECT_EQ(w.sysError, ENOSPC);
    }
}

// An input of 2 GiB is refused before anything is written. The memory is
// reserved but never touched.
TEST(CompressSzdd, RefusesTwoGibibytes) {
    const std::size_t size = std::size_t{1} << 31;
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    MemorySink out;
    Result r = CompressSzdd(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(p), size), 'T', out);
    ::munmap(p, size);
    EXPECT_EQ(r.status, Status::TooLarge);
    EXPECT_TRUE(out.bytes.empty());
}

} // namespace
} // namespace corvex::lz
