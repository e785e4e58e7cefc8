// SPDX-License-Identifier: MIT
#include "platform/file/file_writer.h"
#include "platform/file/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace corvex::file {
namespace {

// Runs FileWriter against real descriptors (regular files, pipes, a directory and /dev/full) and
// compares the bytes that arrive, the statuses and the digest with what was handed in. A
// descriptor from OpenRead stays with the test, which closes it, while one from Create goes to a
// writer that owns it. In the pipe cases a thread empties the read end while the writer runs, so
// the collected string may be looked at only after the writer has closed its end and the thread is
// joined.
class FileWriterTest : public testing::TempDir {
  protected:
    int OpenRead(const std::string& name) const {
        return ::open((dir_ / name).c_str(), O_RDONLY | O_CLOEXEC);
    }
    int Create(const std::string& name) const {
        return ::open((dir_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
};

// Copies from a file into a file (a kernel-side copy) and into a pipe (the
// kernel refuses, so the writer reads and writes), with and without a full
// disk at various points, after some buffered bytes.
TEST_F(FileWriterTest, CopyFromStopsExactlyAtTheFault) {
    std::string data(300000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The period of 23 divides neither a page nor a 64 KiB block, so a lost, repeated or
        // shifted block shows up in the comparison.
        data[i] = static_cast<char>('a' + i % 23);
    }
    Put("IN", data);
    const std::string head = "head:";
    const std::string whole = head + data;
    for (const bool intoPipe : {false, true}) {
        // With a five-byte head, 0 and 3 fail inside it, 5 fails on the first copied byte, 65536
        // fails 65531 bytes into the data, and the last limit lacks one byte.
        for (const std::uint64_t limit :
             {std::uint64_t{UINT64_MAX}, std::uint64_t{0}, std::uint64_t{3}, std::uint64_t{5},
              std::uint64_t{65536}, std::uint64_t{whole.size() - 1}}) {
            SCOPED_TRACE(std::string(intoPipe ? "pipe" : "file") + " limit " +
                         std::to_string(limit));
            const int in = OpenRead("IN");
            ASSERT_GE(in, 0);
            std::string out;
            int outFd = -1;
            int pipeFds[2] = {-1, -1};
            std::thread reader;
            if (intoPipe) {
                ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
                outFd = pipeFds[1];
                // A pipe holds far less than the 300005 bytes sent, so without a reader running
                // alongside, the unlimited case would block in write.
                reader = std::thread([&] {
                    char block[4096];
                    ssize_t n;
                    while ((n = ::read(pipeFds[0], block, sizeof block)) > 0) {
                        out.append(block, static_cast<std::size_t>(n));
                    }
                });
            } else {
                outFd = Create("OUT");
                ASSERT_GE(outFd, 0);
            }
            FileWriter::CopyResult copied;
            int finished = 0;
            {
                // Has to be set before the writer is constructed: a writer takes its limit once,
                // when it is attached to its descriptor.
                std::optional<ScopedWriteFault> fault;
                if (limit != UINT64_MAX) {
                    fault.emplace(limit);
                }
                FileWriter writer(outFd, true);
                const bool wrote = Write(writer, head);
                // Called even when the head did not fit: the copy then stops at its first Flush
                // and reports the error already kept, so the checks below hold for limits 0 and 3
                // too.
                copied = writer.CopyFrom(in);
                finished = writer.Finish();
                EXPECT_EQ(wrote, limit >= head.size());
            }
            if (reader.joinable()) {
                // Finish has closed the only write end, so the thread's read gives 0 and its loop
                // ends.
                reader.join();
                ::close(pipeFds[0]);
            } else {
                out = Read("OUT");
            }
            ::close(in);
            if (limit == UINT64_MAX) {
                EXPECT_EQ(copied.status, FileWriter::CopyStatus::Ok);
                EXPECT_EQ(finished, 0);
                EXPECT_EQ(out, whole);
            } else {
                EXPECT_EQ(copied.status, FileWriter::CopyStatus::WriteError);
                EXPECT_EQ(copied.sysError, ENOSPC);
                EXPECT_EQ(finished, ENOSPC);
                // What fits below the limit must still arrive: limit 3 leaves "hea", limit 5 the
                // head alone.
                EXPECT_EQ(out, whole.substr(0, limit));
            }
        }
    }
}

TEST_F(FileWriterTest, ReadAndWriteFailuresAreTold) {
    // An input that cannot be read: a directory.
    const int dir = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    {
        FileWriter writer(Create("OUT"), true);
        const FileWriter::CopyResult r = writer.CopyFrom(dir);
        EXPECT_EQ(r.status, FileWriter::CopyStatus::ReadError);
        EXPECT_EQ(r.sysError, EISDIR);
        // A read error is only returned by CopyFrom and not recorded in the writer, so Finish
        // still succeeds.
        EXPECT_EQ(writer.Finish(), 0) << "the target is not at fault";
    }
    ::close(dir);

    // A device that takes nothing: buffered bytes fail when they go out.
    Put("IN", "some bytes");
    {
        FileWriter writer(::open("/dev/full", O_WRONLY | O_CLOEXEC), true);
        // Three bytes only enter the buffer; the device refuses them when Finish flushes.
        EXPECT_TRUE(Write(writer, "abc"));
        EXPECT_EQ(writer.Finish(), ENOSPC);
        // The descriptor is gone by now, but the first error is the one kept.
        EXPECT_FALSE(Write(writer, "abc")) << "a failed writer takes nothing more";
    }
    {
        const int in = OpenRead("IN");
        FileWriter writer(::open("/dev/full", O_WRONLY | O_CLOEXEC), true);
        EXPECT_EQ(writer.CopyFrom(in).status, FileWriter::CopyStatus::WriteError);
        EXPECT_EQ(writer.SysError(), ENOSPC);
        ::close(in);
    }
    FileWriter none;
    EXPECT_FALSE(Write(none, "x"));
    EXPECT_EQ(none.SysError(), EBADF);
}

// The digest is of the bytes as they reach the file, however they get there:
// buffered writes, a kernel-side copy from any offset of the source (its
// pages digested, not the file read back), or reading and writing into a
// pipe.
TEST_F(FileWriterTest, TheDigestIsOfTheBytesWritten) {
    std::string data(3 * 65536 + 123, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>('a' + (i * 7) % 26);
    }
    Put("IN", data);
    const std::string head = "head:";
    // Offsets 1 and 5000 are not page-aligned, while a mapping must start on a page: with
    // 4096-byte pages, 5000 is mapped from 4096 and the first 904 bytes are left out of the
    // digest.
    for (const std::size_t skip : {std::size_t{0}, std::size_t{1}, std::size_t{5000}}) {
        for (const bool intoPipe : {false, true}) {
            SCOPED_TRACE(std::to_string(skip) + (intoPipe ? " pipe" : " file"));
            const int in = OpenRead("IN");
            ASSERT_GE(in, 0);
            ASSERT_EQ(::lseek(in, static_cast<off_t>(skip), SEEK_SET), static_cast<off_t>(skip));
            int pipeFds[2] = {-1, -1};
            std::string piped;
            std::thread reader;
            int outFd = -1;
            if (intoPipe) {
                ASSERT_EQ(::pipe(pipeFds), 0);
                outFd = pipeFds[1];
                reader = std::thread([&] {
                    char buffer[65536];
                    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
                        piped.append(buffer, static_cast<std::size_t>(n));
                });
            } else {
                outFd = Create("OUT");
            }
            {
                FileWriter writer(outFd, true);
                // Comes before the first Write, since bytes that went out earlier would be missing
                // from the digest.
                writer.StartDigest();
                ASSERT_TRUE(
                    writer.Write(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()));
                EXPECT_EQ(writer.CopyFrom(in).status, FileWriter::CopyStatus::Ok);
                // The digest grows only as bytes leave the buffer, so it may be compared only
                // after a flush.
                ASSERT_TRUE(writer.Flush());
                const std::string whole = head + data.substr(skip);
                EXPECT_EQ(writer.Digest(), DigestOf(whole.data(), whole.size()));
                EXPECT_EQ(writer.BytesWritten(), whole.size());
                EXPECT_EQ(writer.Finish(), 0);
            }
            if (intoPipe) {
                reader.join();
                ::close(pipeFds[0]);
            }
            ::close(in);
        }
    }
}

} // namespace
} // namespace corvex::file
