/*
 * Checks that PendingFile keeps what is written away from the target's name until Publish, and
 * that a failed or abandoned write leaves nothing behind. Each test gets an empty temporary
 * directory of its own, so a listing shows a stray file as well as the target. The usual order is
 * Open, with a flag for replacing a target, one or more Writes, then Publish or destruction, and
 * last a look at the directory.
 */
#include "install/copy/pending_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace corvex;
using namespace corvex::install;
namespace fs = std::filesystem;

namespace {

class PendingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, hence a writable string that is copied to dir_
        // afterwards.
        std::string tmpl = (fs::temp_directory_path() / "corvex-pending-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    // A missing file reads as an empty string, the same as an empty one.
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Write(PendingFile& file, const std::string& data) {
        return file.Write(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }

    fs::path dir_;
};

TEST_F(PendingFileTest, AppearsOnlyWhenPublished) {
    const struct {
        const char* what;
        bool existsAtOpen;
        bool appearsBeforePublish; // another program makes the target meanwhile
    } cases[] = {
        {"new target", false, false},
        {"replaced target", true, false},
        {"target made while writing", false, true},
    };
    // DOS packing: year since 1980, month and day, then hour, minute and seconds halved. The 29
    // stands for 58 seconds, so this is 31 December 1999, 23:59:58.
    const dos::FileStamp stamp{((1999 - 1980) << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "T.TXT");
        if (c.existsAtOpen) {
            Put("T.TXT", "old");
        }
        PendingFile file;
        ASSERT_EQ(file.Open(dir_ / "T.TXT", c.existsAtOpen), 0);
        ASSERT_TRUE(Write(file, "new "));
        ASSERT_TRUE(Write(file, std::string(100000, 'n'))); // more than one buffer
        EXPECT_EQ(Read("T.TXT"), c.existsAtOpen ? "old" : "") << "nothing shows before Publish";
        if (c.appearsBeforePublish) {
            // The other program's file is replaced: the content expected below is ours, although
            // Open was told there was no target.
            Put("T.TXT", "theirs");
        }
        EXPECT_EQ(file.Publish(stamp).failure, PendingFile::Failure::kNone);
        EXPECT_EQ(Read("T.TXT"), "new " + std::string(100000, 'n'));
        EXPECT_EQ(dos::ReadFileStamp(dir_ / "T.TXT").value, stamp);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"T.TXT"}));
    }
}

TEST_F(PendingFileTest, FailureLeavesTheTargetAlone) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing target" : "new target");
        fs::remove(dir_ / "T.TXT");
        if (existing) {
            Put("T.TXT", "old");
        }
        {
            // The limit is 10 bytes: the first 7 fit, the next 6 would make 13 and fail with
            // ENOSPC.
            ScopedPendingWriteFault full(10);
            PendingFile file;
            ASSERT_EQ(file.Open(dir_ / "T.TXT", existing), 0);
            EXPECT_TRUE(Write(file, "0123456"));
            EXPECT_FALSE(Write(file, "789abc"));
            EXPECT_EQ(file.sysError(), ENOSPC);
            // Publish reports the earlier write failure instead of putting a short file in place.
            // The block then ends, so the listing is taken after the object is gone.
            EXPECT_EQ(file.Publish({}).failure, PendingFile::Failure::kWrite);
        }
        EXPECT_EQ(Listing(),
                  existing ? std::vector<std::string>{"T.TXT"} : std::vector<std::string>{});
        if (existing) {
            EXPECT_EQ(Read("T.TXT"), "old");
        }
        // Abandoned without Publish: nothing stays either.
        {
            PendingFile file;
            // Open succeeds with the replace flag even though no U.TXT exists.
            ASSERT_EQ(file.Open(dir_ / "U.TXT", true), 0);
            EXPECT_TRUE(Write(file, "partial"));
        }
        EXPECT_FALSE(fs::exists(dir_ / "U.TXT"));
        EXPECT_EQ(Listing().size(), existing ? 1u : 0u);
    }
}

TEST_F(PendingFileTest, OpenFailsInAMissingDirectory) {
    PendingFile file;
    for (const bool replacing : {false, true}) {
        // The error number is Open's return value, and the same object takes another Open after a
        // failed one.
        EXPECT_EQ(file.Open(dir_ / "NOSUCH" / "T.TXT", replacing), ENOENT);
    }
}

} // namespace
