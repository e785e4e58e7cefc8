// SPDX-License-Identifier: MIT
// Damaged and lying compressed files, kept as named fixture files (described
// in fixtures/README.md): each gives its status and never more output than
// its header declares.

#include "platform/lz/lz_file.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex::lz {
namespace {

struct Fixture {
    const char* file;
    Status status;
    std::string expected;
};

TEST(MalformedFiles, GiveTheirStatusAndOnlyTrueOutput) {
    const Fixture fixtures[] = {
        {"header_only.szdd", Status::Corrupt, ""},
        {"truncated_header.szdd", Status::Corrupt, ""},
        {"ends_after_control_byte.szdd", Status::Corrupt, ""},
        {"ends_inside_pair.szdd", Status::Corrupt, "A"},
        {"length_exceeds_data.szdd", Status::Corrupt, "Hello"},
        {"huge_length_few_pairs.szdd", Status::Corrupt, std::string(144, ' ')},
        {"length_below_data.szdd", Status::Ok, "Hel"},
        {"empty.szdd", Status::Ok, ""},
        {"mode_b.szdd", Status::Ok,
         std::string("SZDD\x88\xf0\x27\x33"
                     "BT\5\0\0\0\xff"
                     "Hello",
                     20)},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        SourceFile src;
        ASSERT_EQ(src.Open(std::string(LZ_FIXTURES) + "/" + f.file), Status::Ok);
        MemorySink out;
        Result r = Copy(src, out);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), f.expected);
        EXPECT_EQ(r.written, f.expected.size());
    }
}

} // namespace
} // namespace corvex::lz
