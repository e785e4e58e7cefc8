// SPDX-License-Identifier: MIT
// The file calls on real temporary files: detection by header, plain copies,
// the recorded name character, open and create failures, write faults.

#include "platform/lz/compress.h"
#include "platform/lz/lz_file.h"
#include "platform/lz/tests/test_support.h"

#include "tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace corvex::lz {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Runs SourceFile, TargetFile and Copy against real files in a temporary directory held by the
// fixture. A typical test plants its input with Put, opens it as a SourceFile, creates a
// TargetFile and lets Copy move the data. It then closes the target and reads the result back from
// disk. Others stop a step early to check the status and system error that a handle reports, or
// put a failing sink between Copy and the target. Open must succeed before Copy can, and Close
// comes before the result is read back.
class LzFileTest : public ::testing::Test {
  protected:
    fs::path Put(const std::string& name, const Bytes& data) {
        fs::path p = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the path.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
        return p;
    }
    static Bytes Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        // Stream buffer iterators take raw bytes without skipping white space. A file that cannot
        // be opened reads as empty.
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }
    static Bytes Compressed(const Bytes& data, char missing) {
        MemorySink out;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one.
        EXPECT_TRUE(CompressSzdd(data, missing, out).Ok());
        return out.bytes;
    }

    corvex::testing::TempDir temp_{"corvex-lz-file"};
    // Initialised from temp_, so it must stay declared after it.
    const fs::path dir_ = temp_.Path();
};

// Whether a file is compressed is told by its header, never by its name.
TEST_F(LzFileTest, CopiesByContentNotByName) {
    const Bytes text = testing::TextLike(150000, 1);
    const Bytes binary = testing::RandomBytes(70000, 2);
    // Only the first seven bytes are those of a header; the eighth comes from the random data, so
    // a partial match must still be copied as plain.
    Bytes lookalike = testing::ToBytes("SZDD\x88\xf0\x27");
    lookalike.insert(lookalike.end(), binary.begin(), binary.end());
    // The names contradict the contents on purpose: readme.txt is compressed and PLAIN.TX_ is not.
    // NONAME.DA_ is compressed with a zero character, so a zero MissingChar does not mean a plain
    // file.
    struct Case {
        const char* name;
        Bytes stored;
        Bytes expected;
        bool compressed;
        char missing;
    } cases[] = {
        {"README.TX_", Compressed(text, 'T'), text, true, 'T'},
        {"readme.txt", Compressed(text, 't'), text, true, 't'},
        {"NONAME.DA_", Compressed(binary, 0), binary, true, 0},
        {"PLAIN.TX_", binary, binary, false, 0},
        {"LOOKALIKE.BIN", lookalike, lookalike, false, 0},
        {"EMPTY", {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path from = Put(c.name, c.stored);
        SourceFile src;
        ASSERT_EQ(src.Open(from), Status::Ok);
        EXPECT_EQ(src.Compressed(), c.compressed);
        EXPECT_EQ(src.MissingChar(), c.missing);
        // The header length is the expanded size, 150000 for the text rows, not the size of the
        // stored file.
        if (c.compressed) {
            EXPECT_EQ(src.Header().length, c.expected.size());
        }
        TargetFile dst;
        fs::path to = dir_ / (std::string(c.name) + ".out");
        ASSERT_EQ(dst.Create(to), Status::Ok);
        Result r = Copy(src, dst);
        EXPECT_EQ(r.status, Status::Ok);
        EXPECT_EQ(r.written, c.expected.size());
        EXPECT_EQ(dst.Close(), Status::Ok);
        EXPECT_TRUE(Read(to) == c.expected);
    }
}

TEST_F(LzFileTest, OpenAndCreateFailuresCarryTheSystemError) {
    SourceFile src;
    EXPECT_EQ(src.Open(dir_ / "missing"), Status::ReadError);
    EXPECT_EQ(src.SysError(), ENOENT);
    EXPECT_FALSE(src.IsOpen());
    // On Linux a directory can be opened for reading and only the read fails, with EISDIR, so Open
    // itself has to notice it.
    EXPECT_EQ(src.Open(dir_), Status::ReadError);
    EXPECT_EQ(src.SysError(), EISDIR);

    TargetFile dst;
    EXPECT_EQ(dst.Create(dir_ / "no" / "such" / "dir"), Status::WriteError);
    EXPECT_EQ(dst.SysError(), ENOENT);
    // The failed Create left no open file, so the write must be refused.
    EXPECT_FALSE(dst.Write(reinterpret_cast<const std::uint8_t*>("x"), 1));

    // An exclusive create leaves an existing file alone.
    fs::path old = Put("OLD", testing::ToBytes("keep me"));
    EXPECT_EQ(dst.Create(old, true), Status::WriteError);
    EXPECT_EQ(dst.SysError(), EEXIST);
    EXPECT_TRUE(Read(old) == testing::ToBytes("keep me"));
}

TEST_F(LzFileTest, CreateReplacesAnExistingTarget) {
    // The old content is 5000 bytes and the new one 5, so a target that was not truncated would
    // show a leftover tail.
    fs::path to = Put("TARGET", testing::RandomBytes(5000, 3));
    fs::path from = Put("SRC", testing::ToBytes("short"));
    SourceFile src;
    ASSERT_EQ(src.Open(from), Status::Ok);
    TargetFile dst;
    ASSERT_EQ(dst.Create(to), Status::Ok);
    ASSERT_TRUE(Copy(src, dst).Ok());
    ASSERT_EQ(dst.Close(), Status::Ok);
    EXPECT_TRUE(Read(to) == testing::ToBytes("short"));
}

// A full device: the kernel refuses the bytes (ENOSPC), as a full disk does.
TEST_F(LzFileTest, FullDeviceIsAWriteError) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    fs::path from = Put("DATA.TX_", Compressed(testing::TextLike(100000, 4), 'T'));
    SourceFile src;
    ASSERT_EQ(src.Open(from), Status::Ok);
    TargetFile dst;
    ASSERT_EQ(dst.Create("/dev/full"), Status::Ok);
    Result r = Copy(src, dst);
    EXPECT_EQ(r.status, Status::WriteError);
    EXPECT_EQ(r.sysError, ENOSPC);
    // The handle still reports the failed write when closed, so a caller that checks only Close
    // learns of it too.
    EXPECT_EQ(dst.Close(), Status::WriteError);
}

TEST_F(LzFileTest, WriteFaultStopsTheCopyAtTheLimit) {
    const Bytes text = testing::TextLike(200000, 5);
    fs::path packed = Put("DATA.TX_", Compressed(text, 'T'));
    fs::path plain = Put("DATA.TXT", text);
    // The packed file goes through the expander and the plain one through the straight copy; both
    // must stop alike.
    for (const fs::path& from : {packed, plain}) {
        // Every limit is below the 200000 bytes of output, so the fault always strikes; 199999
        // leaves just the last byte unwritten.
        for (std::uint64_t limit : {0ULL, 1ULL, 65536ULL, 199999ULL}) {
            SCOPED_TRACE(from.string() + " limit " + std::to_string(limit));
            SourceFile src;
            ASSERT_EQ(src.Open(from), Status::Ok);
            fs::path to = dir_ / "OUT";
            TargetFile dst;
            ASSERT_EQ(dst.Create(to), Status::Ok);
            FailingSink full(dst, limit);
            Result r = Copy(src, full);
            EXPECT_EQ(r.status, Status::WriteError);
            EXPECT_EQ(r.sysError, ENOSPC);
            // The fault arose in FailingSink and not in the file beneath it, so the target itself
            // closes without error.
            EXPECT_EQ(dst.Close(), Status::Ok);
            // Exactly the allowed bytes arrive, even where the limit falls inside a larger write.
            EXPECT_EQ(fs::file_size(to), limit);
        }
    }
}

TEST_F(LzFileTest, ClosedOrMovedHandlesAreSafe) {
    fs::path from = Put("A.TX_", Compressed(testing::ToBytes("abcdefgh"), 'T'));
    SourceFile src;
    ASSERT_EQ(src.Open(from), Status::Ok);
    SourceFile moved = std::move(src);
    // Looking at src after the move is intended: a moved-from handle must read as closed.
    EXPECT_FALSE(src.IsOpen());
    EXPECT_TRUE(moved.Compressed());
    MemorySink out;
    // This failed copy must add nothing to out, since the comparison below covers everything out
    // has collected.
    EXPECT_EQ(Copy(src, out).status, Status::ReadError);
    EXPECT_TRUE(Copy(moved, out).Ok());
    EXPECT_TRUE(out.bytes == testing::ToBytes("abcdefgh"));
    moved.Close();
    EXPECT_EQ(Copy(moved, out).status, Status::ReadError);

    TargetFile dst;
    EXPECT_EQ(dst.Close(), Status::Ok);
}

} // namespace
} // namespace corvex::lz
