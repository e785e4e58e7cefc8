#include "platform/dos/file_stamp.h"
#include "platform/dos/tests/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace corvex::dos {
namespace {

using testing::TempTree;

// Sets TZ for one test and puts the old value back.
class ScopedZone {
  public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> old_;
};

struct StampCase {
    const char* what;
    const char* zone;
    std::time_t moment; // seconds since 1970-01-01 00:00:00 UTC
    FileStamp stamp;
};

TEST(FileStamp, WordsOfAMomentInLocalTime) {
    const StampCase cases[] = {
        {"first DOS moment", "UTC0", 315532800, {0x0021, 0x0000}},       // 1980-01-01 00:00:00
        {"an ordinary day", "UTC0", 1797944607, {0x5D96, 0x686D}},       // 2026-12-22 13:03:27
        {"odd seconds round down", "UTC0", 315532801, {0x0021, 0x0000}}, // 1980-01-01 00:00:01
        {"last second of a day", "UTC0", 315619199, {0x0021, 0xBF7D}},   // 1980-01-01 23:59:59
        {"leap day", "UTC0", 951782400, {0x285D, 0x0000}},               // 2000-02-29
        {"before 1980 clamps", "UTC0", 0, {0x0021, 0x0000}},             // 1970-01-01
        {"after 2107 clamps", "UTC0", 4354819200, {0xFF9F, 0xBF7D}},     // 2108-01-01
        {"local time, not UTC",
         "EST5EDT",
         631195200,
         {0x1421, 0x3800}}, // 1990-01-01 12:00 UTC -> 07:00 EST
        {"before 1980 locally", "EST5EDT", 315543600, {0x0021, 0x0000}}, // 1980-01-01 03:00 UTC
        {"daylight saving applies",
         "EST5EDT",
         646833600,
         {0x14E1, 0x4000}}, // 1990-07-01 12:00 UTC -> 08:00 EDT
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedZone zone(c.zone);
        EXPECT_EQ(StampFromTime(c.moment), c.stamp);
    }
}

TEST(FileStamp, AStampReadsBackAsTheSameMoment) {
    const FileStamp stamps[] = {
        {0x0021, 0x0000}, {0x5D96, 0x686D}, {0x285D, 0xBF7D}, {0xFF9F, 0xBF7D}, {0x14E1, 0x4000},
    };
    for (const char* zone : {"UTC0", "EST5EDT", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        ScopedZone z(zone);
        for (const FileStamp& s : stamps) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(s.date) + " " +
                         std::to_string(s.time));
            EXPECT_EQ(StampFromTime(TimeFromStamp(s)), s);
        }
    }
}

TEST(FileStamp, WrittenToAFileAndReadBack) {
    TempTree tree;
    const auto file = tree.File("F.TXT");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const FileStamp stamp{0x5D96, 0x686D};
    ASSERT_EQ(WriteFileStamp(file, stamp), DosError::kNone);
    DosResult<FileStamp> back = ReadFileStamp(file);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value, stamp);

    // One day earlier compares lower, as the copy engine needs.
    const FileStamp dayBefore{0x5D95, 0x686D};
    ASSERT_EQ(WriteFileStamp(file, dayBefore), DosError::kNone);
    EXPECT_LT(ReadFileStamp(file).value.date, stamp.date);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, before.st_atim.tv_sec) << "access time left alone";
}

TEST(FileStamp, MissingFilesAreReported) {
    TempTree tree;
    EXPECT_EQ(ReadFileStamp(tree / "NONE").error, DosError::kFileNotFound);
    EXPECT_EQ(WriteFileStamp(tree / "NONE", FileStamp{0x21, 0}), DosError::kFileNotFound);
    const auto file = tree.File("F.TXT");
    EXPECT_EQ(ReadFileStamp(file / "UNDER").error, DosError::kPathNotFound);
}

} // namespace
} // namespace corvex::dos
