// SPDX-License-Identifier: MIT
// The decoder on hand-made streams: window start, overlap, wraparound,
// unwritten positions, the declared length, and awkward sources and sinks.

#include "platform/lz/compress.h"
#include "platform/lz/expand.h"
#include "platform/lz/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace corvex::lz {
namespace {

using testing::Bytes;
using testing::StreamBuilder;
using testing::ToBytes;

// Feeds compressed streams to ExpandSzddBody and whole file images to ExpandOrCopy, and compares
// what reaches a MemorySink with known output. Streams come from three places: hand-made items,
// random items whose expansion is worked out by the simple decoder RingDecode, and the output of
// CompressSzdd. ExpandSzddBody takes the expanded length as an argument and expects no header, so
// tests that start from CompressSzdd first drop kSzddHeaderSize bytes. Sources that deliver small
// pieces or fail midway, and sinks that refuse bytes past a limit, drive the same decoder through
// its refill and error paths.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        // The period of 91 does not divide the window size (4096 = 45 * 91 + 1), so neighbouring
        // window positions hold different characters and a match that is off by one gives
        // different output.
        s[i] = static_cast<char>('!' + i % 91);
    }
    return s;
}

// One hand-made body with the output it must give. Pair takes an absolute window position and a
// length, not a distance back, so the expected text depends on how many bytes came before it.
struct StreamCase {
    const char* name;
    StreamBuilder stream;
    std::string expected;
    std::uint32_t length; // declared; the expected size when 0 and expected is not empty
};

// The first output byte lands at window position 4080. In the wraparound case sixteen literals
// fill 4080 to 4095 and "ghij" goes to 0 to 3, so Pair(4094, 4) reads E, F, g, h. In the
// half-written case "xy" sits at 4080 and 4081, so Pair(4078, 4) reads two spaces and then x and
// y.
std::vector<StreamCase> StreamCases() {
    // Exactly one window of data: after it the write position is back at 4080, which still holds
    // the first byte of the block, so a pair naming 4080 reaches 4096 bytes back.
    const std::string block = Pattern(4096);
    return {
        {"literals", StreamBuilder().Literals("abc"), "abc", 0},
        {"match on untouched window reads spaces", StreamBuilder().Pair(0, 3), "   ", 0},
        {"match from the write position at start", StreamBuilder().Pair(4080, 18),
         std::string(18, ' '), 0},
        {"match of the longest length", StreamBuilder().Literals("xyz").Pair(4080, 18).Literal('!'),
         "xyz" + std::string("xyzxyzxyzxyzxyzxyz") + "!", 0},
        {"match overlapping itself by one", StreamBuilder().Literal('a').Pair(4080, 10),
         std::string(11, 'a'), 0},
        {"match overlapping itself by two", StreamBuilder().Literals("ab").Pair(4080, 18),
         "abababababababababab", 0},
        {"match half in unwritten positions", StreamBuilder().Literals("xy").Pair(4078, 4),
         "xy  xy", 0},
        {"match in unwritten positions later on",
         StreamBuilder().Literals("abc").Pair(100, 5).Literal('d'), "abc     d", 0},
        {"match wrapping around the window end",
         StreamBuilder().Literals("0123456789ABCDEF").Literals("ghij").Pair(4094, 4),
         "0123456789ABCDEFghijEFgh", 0},
        {"match naming the write position after a full window",
         StreamBuilder().Literals(block).Pair(4080, 3), block + block.substr(0, 3), 0},
        {"declared length cuts a match", StreamBuilder().Literal('a').Pair(4080, 10), "aaaaa", 5},
        {"declared length zero ignores the data", StreamBuilder().Literals("abc"), "", 0},
        {"data after the declared length is ignored", StreamBuilder().Literals("abcdef"), "abc", 3},
    };
}

TEST(ExpandSzddBody, HandMadeStreamsWithAnySourceChunking) {
    for (const StreamCase& c : StreamCases()) {
        // A zero length falls back to the expected size. For the case that declares zero the
        // expected text is empty, so the decoder is still given 0.
        std::uint32_t length =
            c.length != 0 ? c.length : static_cast<std::uint32_t>(c.expected.size());
        // Reads of one and three bytes split control bytes from their items and pairs down the
        // middle; the largest step hands over the whole stream at once.
        for (std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(step));
            testing::TrickleSource in(c.stream.bytes, step);
            MemorySink out;
            Result r = ExpandSzddBody(in, length, out);
            EXPECT_EQ(r.status, Status::Ok);
            EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), c.expected);
            EXPECT_EQ(r.written, c.expected.size());
        }
    }
}

// The format decoded the plain way: a 4096-byte ring of spaces, written from
// 4080 on, every match copied byte by byte through the ring.
std::string RingDecode(const Bytes& body, std::uint32_t length) {
    std::uint8_t ring[4096];
    std::memset(ring, ' ', sizeof ring);
    unsigned r = 4080;
    std::string out;
    std::size_t i = 0;
    while (out.size() < length && i < body.size()) {
        unsigned control = body[i++];
        // Control bits are used from the lowest up, 1 for a literal and 0 for a pair. Once the
        // length is reached, the bits left in the byte are ignored.
        for (int k = 0; k < 8 && out.size() < length; ++k, control >>= 1) {
            if (control & 1) {
                if (i >= body.size()) {
                    return out;
                }
                out.push_back(static_cast<char>(ring[r] = body[i++]));
                r = (r + 1) & 4095;
                continue;
            }
            if (i + 1 >= body.size()) {
                return out;
            }
            // The first byte holds the low eight bits of the position, the high half of the second
            // byte the upper four, and its low half the length less 3. The bytes 0xF0 0xFF give
            // position 0xFF0 = 4080 and length 15 + 3 = 18.
            unsigned pos = body[i] | ((body[i + 1] & 0xF0U) << 4);
            unsigned len = (body[i + 1] & 0x0FU) + 3;
            i += 2;
            for (unsigned j = 0; j < len && out.size() < length; ++j) {
                // The read must follow the previous write, because a match may run into its own
                // output: with one 'a' at 4080, a pair at 4080 of length 10 reads each 'a' just
                // after it was stored. Copying the range in one block would pick up old bytes.
                std::uint8_t c = ring[(pos + j) & 4095];
                out.push_back(static_cast<char>(ring[r] = c));
                r = (r + 1) & 4095;
            }
        }
    }
    return out;
}

// Random items of every kind until at least `size` bytes are produced: runs
// of literals (of 4 or of 256 byte values), matches of every length from
// every distance (overlapping themselves by 1 to 17 bytes, reaching back a
// whole window, into positions never written, across the window's end).
// Gives the stream and sets `produced` to its expanded size.
StreamBuilder RandomItems(std::mt19937& gen, bool anyByte, std::uint32_t size,
                          std::uint32_t& produced) {
    StreamBuilder stream;
    produced = 0;
    while (produced < size) {
        unsigned kind = gen() % 8;
        if (kind < 2) { // a run of literals, whole control bytes of them included
            for (unsigned n = 1 + gen() % 40; n > 0; --n, ++produced) {
                stream.Literal(static_cast<std::uint8_t>(gen() % (anyByte ? 256 : 4)));
            }
            continue;
        }
        unsigned len = 3 + gen() % 16;
        unsigned write = (4080 + produced) & 4095;
        unsigned pos;
        if (kind < 5) { // close behind, overlapping itself when nearer than len
            pos = (write - 1 - gen() % 20) & 4095;
        } else if (kind == 5) { // the write position itself: 4096 bytes back
            pos = write;
        } else { // anywhere, unwritten positions early on
            pos = gen() % 4096;
        }
        stream.Pair(pos, len);
        produced += len;
    }
    return stream;
}

// Random streams long enough for the decoder's unchecked middle, decoded
// through sources that cut them anywhere. The output is the plain ring
// decoding's, also for declared lengths that cut the stream short.
TEST(ExpandSzddBody, AgreesWithRingDecodingOnEveryKindOfItem) {
    std::mt19937 gen(99);
    for (int round = 0; round < 6; ++round) {
        std::uint32_t produced = 0;
        StreamBuilder stream = RandomItems(gen, round % 2 != 0, 200000, produced);
        for (std::uint32_t length : {produced, produced - 1, produced / 2 + 7}) {
            std::string expected = RingDecode(stream.bytes, length);
            ASSERT_EQ(expected.size(), length);
            for (std::size_t step : {std::size_t{7}, std::size_t{4093}, std::size_t{1} << 20}) {
                SCOPED_TRACE(::testing::Message() << "round " << round << ", length " << length
                                                  << ", reads of " << step);
                testing::TrickleSource in(stream.bytes, step);
                MemorySink out;
                Result r = ExpandSzddBody(in, length, out);
                EXPECT_EQ(r.status, Status::Ok);
                ASSERT_EQ(std::string(out.bytes.begin(), out.bytes.end()), expected);
            }
        }
    }
}

// Outputs of megabytes are handed on in blocks, written behind the decoding
// of the next ones: matches reach back across every block boundary into the
// previous block, and declared lengths end on, just before and just after
// megabyte boundaries, where blocks of any power-of-two size end.
TEST(ExpandSzddBody, LargeOutputsAgreeWithRingDecodingAcrossBlocks) {
    std::mt19937 gen(7);
    std::uint32_t produced = 0;
    StreamBuilder stream = RandomItems(gen, true, 5u << 20, produced);
    const std::string whole = RingDecode(stream.bytes, produced);
    ASSERT_EQ(whole.size(), produced);
    for (std::uint32_t length :
         {produced, 4u << 20, (4u << 20) - 1, (4u << 20) + 1, (1u << 20) + 65536, 3u << 19}) {
        for (std::size_t step : {std::size_t{4093}, std::size_t{1} << 20}) {
            SCOPED_TRACE(::testing::Message() << "length " << length << ", reads of " << step);
            testing::TrickleSource in(stream.bytes, step);
            MemorySink out;
            Result r = ExpandSzddBody(in, length, out);
            EXPECT_EQ(r.status, Status::Ok);
            EXPECT_EQ(r.written, length);
            ASSERT_EQ(out.bytes.size(), length);
            ASSERT_TRUE(std::string(out.bytes.begin(), out.bytes.end()) == whole.substr(0, length));
        }
    }
}

// A large output whose reading, data or writing fails part way, while blocks
// are written behind: the failure is told, and what reached the sink is a
// true prefix, exactly up to a failing sink's limit.
TEST(ExpandSzddBody, LargeOutputFailuresAreToldWithAPrefixWritten) {
    Bytes data = testing::TextLike(6u << 20, 5);
    MemorySink packed;
    ASSERT_TRUE(CompressSzdd(data, 'T', packed).Ok());
    Bytes body(packed.bytes.begin() + kSzddHeaderSize, packed.bytes.end());
    const auto length = static_cast<std::uint32_t>(data.size());
    auto isPrefix = [&data](const Bytes& out) {
        return out.size() <= data.size() && std::equal(out.begin(), out.end(), data.begin());
    };

    testing::FailingSource bad(body, body.size() / 2);
    MemorySink readOut;
    Result read = ExpandSzddBody(bad, length, readOut);
    EXPECT_EQ(read.status, Status::ReadError);
    EXPECT_EQ(read.sysError, EIO);
    EXPECT_EQ(read.written, readOut.bytes.size());
    EXPECT_GT(readOut.bytes.size(), 1u << 20); // everything decoded before the error
    EXPECT_TRUE(isPrefix(readOut.bytes));

    Bytes cut(body.begin(), body.end() - 100);
    MemorySource cutIn(cut);
    MemorySink cutOut;
    EXPECT_EQ(ExpandSzddBody(cutIn, length, cutOut).status, Status::Corrupt);
    EXPECT_LT(cutOut.bytes.size(), data.size());
    EXPECT_GT(cutOut.bytes.size(), data.size() - 1000);
    EXPECT_TRUE(isPrefix(cutOut.bytes));

    for (std::uint64_t limit : {0ULL, 65536ULL, 1ULL << 20, (1ULL << 20) + 1, 5ULL << 20}) {
        SCOPED_TRACE(limit);
        MemorySource in(body);
        MemorySink kept;
        FailingSink full(kept, limit);
        Result write = ExpandSzddBody(in, length, full);
        EXPECT_EQ(write.status, Status::WriteError);
        EXPECT_EQ(write.sysError, ENOSPC);
        EXPECT_LE(write.written, limit);
        EXPECT_EQ(kept.bytes.size(), limit);
        EXPECT_TRUE(isPrefix(kept.bytes));
    }
}

// A long stream decoded to a shorter declared length gives exactly the prefix:
// the checked end of the decoder agrees with its fast middle at every boundary.
TEST(ExpandSzddBody, ShorterDeclaredLengthGivesThePrefix) {
    Bytes data = testing::TextLike(300000, 7);
    MemorySink packed;
    ASSERT_TRUE(CompressSzdd(data, 'T', packed).Ok());
    Bytes body(packed.bytes.begin() + kSzddHeaderSize, packed.bytes.end());
    // 144 is the most one control byte can yield, eight pairs of 18 bytes, so the lengths on
    // either side of it end just before and just after such a group.
    for (std::uint32_t length : {0U, 1U, 143U, 144U, 145U, 4096U, 65535U, 65536U, 65537U,
                                 131072U + 17U, 299999U, 300000U}) {
        SCOPED_TRACE(length);
        MemorySource in(body);
        MemorySink out;
        ASSERT_EQ(ExpandSzddBody(in, length, out).status, Status::Ok);
        ASSERT_EQ(out.bytes.size(), length);
        EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), data.begin()));
    }
}

// Cutting the compressed data anywhere before its end: corrupt, and what was
// written is a true prefix of the data.
TEST(ExpandSzddBody, CutDataIsCorruptAndOutputIsAPrefix) {
    Bytes data = testing::TextLike(600000, 11); // compressed data longer than one input buffer
    MemorySink packed;
    ASSERT_TRUE(CompressSzdd(data, 'T', packed).Ok());
    Bytes body(packed.bytes.begin() + kSzddHeaderSize, packed.bytes.end());
    // A group takes at most 17 bytes, a control byte and eight pairs of two, so the small cuts
    // fall at the start of the data, inside the first groups and around that size.
    std::vector<std::size_t> cuts = {
        0, 1, 2, 3, 17, 18, body.size() / 2, body.size() - 2, body.size() - 1};
    // Takes every cut from 65496 to 65575. Forty bytes on each side is more than the longest group
    // of 17, so the data ends at each possible place within a group. The compressed body must stay
    // longer than this range, or the slice below would run past its end.
    for (std::size_t cut = 65536 - 40; cut < 65536 + 40; ++cut) {
        cuts.push_back(cut);
    }
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        Bytes part(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
        MemorySource in(part);
        MemorySink out;
        Result r = ExpandSzddBody(in, static_cast<std::uint32_t>(data.size()), out);
        EXPECT_EQ(r.status, Status::Corrupt);
        // Also guards the comparison below, which reads as many bytes of data as out holds.
        ASSERT_LT(out.bytes.size(), data.size());
        EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), data.begin()));
    }
}

// Random bytes as compressed data: the decoder always ends, never writes past
// the declared length, and succeeds only when it reached that length.
TEST(ExpandSzddBody, GarbageNeverOverrunsOrHangs) {
    std::mt19937 gen(2024);
    for (int round = 0; round < 300; ++round) {
        Bytes body = testing::RandomBytes(gen() % 400, gen());
        // At most 399 bytes of body give fewer than 3600 bytes of output, at best 144 for every
        // 17, so larger lengths have to end as Corrupt. A length of 0 is met without any data and
        // must be Ok.
        std::uint32_t length = gen() % 20000;
        MemorySource in(body);
        MemorySink out;
        Result r = ExpandSzddBody(in, length, out);
        ASSERT_LE(out.bytes.size(), length);
        // Checked in both directions: Ok with missing output fails, and so does an error after the
        // full length was written.
        EXPECT_EQ(r.status == Status::Ok, out.bytes.size() == length) << round;
        EXPECT_TRUE(r.status == Status::Ok || r.status == Status::Corrupt) << round;
    }
}

TEST(ExpandSzddBody, ReadErrorAndWriteErrorAreTold) {
    Bytes data = testing::TextLike(100000, 3);
    MemorySink packed;
    ASSERT_TRUE(CompressSzdd(data, 'T', packed).Ok());
    Bytes body(packed.bytes.begin() + kSzddHeaderSize, packed.bytes.end());

    testing::FailingSource bad(body, body.size() / 2);
    MemorySink out;
    Result read = ExpandSzddBody(bad, static_cast<std::uint32_t>(data.size()), out);
    EXPECT_EQ(read.status, Status::ReadError);
    EXPECT_EQ(read.sysError, EIO);
    // Output written before the failed read is kept, and it must be a true prefix of the data.
    EXPECT_TRUE(std::equal(out.bytes.begin(), out.bytes.end(), data.begin()));

    // The limits run from refusing the very first byte to refusing only the last of the 100000.
    for (std::uint64_t limit : {0ULL, 1ULL, 65536ULL, 99999ULL}) {
        SCOPED_TRACE(limit);
        MemorySource in(body);
        MemorySink kept;
        FailingSink full(kept, limit);
        Result write = ExpandSzddBody(in, static_cast<std::uint32_t>(data.size()), full);
        EXPECT_EQ(write.status, Status::WriteError);
        EXPECT_EQ(write.sysError, ENOSPC);
        EXPECT_EQ(kept.bytes.size(), limit);
    }
}

// A whole file image, header included. Kind and status are separate because a cut header is
// Truncated and Corrupt, while data that is not SZDD is Plain and succeeds.
struct ImageCase {
    const char* name;
    Bytes image;
    HeaderKind kind;
    Status status;
    std::string expected;
};

TEST(ExpandOrCopy, ClassifiesByHeaderAndCopiesPlainDataUnchanged) {
    const Bytes magic = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Bytes hello = StreamBuilder().Literals("hello").bytes;
    const ImageCase cases[] = {
        {"empty file", {}, HeaderKind::Plain, Status::Ok, ""},
        {"short plain file", ToBytes("abc"), HeaderKind::Plain, Status::Ok, "abc"},
        {"magic alone", magic, HeaderKind::Plain, Status::Ok,
         std::string(magic.begin(), magic.end())},
        {"magic with mode B", join(join(magic, ToBytes("BX\5\0\0\0")), hello), HeaderKind::Plain,
         Status::Ok,
         std::string(magic.begin(), magic.end()) + "BX\5\0\0\0" +
             std::string(hello.begin(), hello.end())},
        {"magic with mode a", join(magic, ToBytes(std::string_view("aX\0\0\0\0", 6))),
         HeaderKind::Plain, Status::Ok,
         std::string(magic.begin(), magic.end()) + std::string("aX\0\0\0\0", 6)},
        {"header cut short", join(magic, ToBytes("AX\5")), HeaderKind::Truncated, Status::Corrupt,
         ""},
        {"compressed", testing::WithHeader(5, hello), HeaderKind::Compressed, Status::Ok, "hello"},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two bytes at a time, the 14-byte header is spread over several reads, so it has to be
        // gathered before it can be classified.
        testing::TrickleSource in(c.image, 2);
        MemorySink out;
        HeaderKind kind{};
        Result r = ExpandOrCopy(in, out, nullptr, &kind);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), c.expected);
    }
}

// The header is an optional out parameter; here it must carry both the name character and the
// expanded length found in the image.
TEST(ExpandOrCopy, ReportsTheHeaderOfCompressedData) {
    Bytes image = testing::WithHeader(3, StreamBuilder().Literals("abc").bytes, 'T');
    MemorySource in(image);
    MemorySink out;
    SzddHeader header;
    ASSERT_TRUE(ExpandOrCopy(in, out, &header).Ok());
    EXPECT_EQ(header.missingChar, 'T');
    EXPECT_EQ(header.length, 3U);
}

// The data does not start with the magic, so these errors arise in the plain copy and not in the
// decoder. The sink must end up with exactly the bytes its limit allows.
TEST(ExpandOrCopy, PlainCopyStopsAtReadAndWriteErrors) {
    Bytes data = testing::RandomBytes(200000, 5);
    testing::FailingSource bad(data, 70000);
    MemorySink out;
    Result r = ExpandOrCopy(bad, out);
    EXPECT_EQ(r.status, Status::ReadError);
    EXPECT_EQ(r.sysError, EIO);

    MemorySource in(data);
    MemorySink kept;
    FailingSink full(kept, 100000);
    EXPECT_EQ(ExpandOrCopy(in, full).status, Status::WriteError);
    EXPECT_EQ(kept.bytes.size(), 100000U);
}

} // namespace
} // namespace corvex::lz
