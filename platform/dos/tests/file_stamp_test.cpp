// SPDX-License-Identifier: MIT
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
    // TZ belongs to the whole process, so two of these objects may be nested but must not overlap
    // in any other way. tzset makes the C library take up the new value, since not every time
    // function is bound to look at TZ itself.
    explicit ScopedZone(const char* zone) {
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedZone() {
        // Unset and empty are different states: an unset TZ means the system's default zone, so it
        // has to be removed again rather than set to an empty string.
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

// A date word holds the year since 1980 from bit 9, the month from bit 5 and the day below. For
// 2026-12-22 that is 46 * 512 + 12 * 32 + 22 = 0x5D96. A time word holds the hour from bit 11, the
// minute from bit 5 and half the seconds: 13:03:27 gives 13 * 2048 + 3 * 32 + 13 = 0x686D. Moments
// past the range become the last stamp, 2107-12-31 23:59:58.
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
        // Must be in place before the conversion and lasts until the end of this round.
        ScopedZone zone(c.zone);
        EXPECT_EQ(StampFromTime(c.moment), c.stamp);
    }
}

// The trip starts from a stamp because the other direction loses odd seconds. None of the stamps
// falls in an hour skipped by a clock change, which could not come back unchanged.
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
    // Taken before the first write, so that it holds the access time the file was made with.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const FileStamp stamp{0x5D96, 0x686D};
    ASSERT_EQ(WriteFileStamp(file, stamp), DosError::None);
    DosResult<FileStamp> back = ReadFileStamp(file);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.value, stamp);

    // One day earlier compares lower, as the copy engine needs.
    const FileStamp dayBefore{0x5D95, 0x686D};
    ASSERT_EQ(WriteFileStamp(file, dayBefore), DosError::None);
    // The year is in the highest bits, then month and day, so date words compare in calendar order
    // as plain numbers: 0x5D95 is the 21st and 0x5D96 the 22nd.
    EXPECT_LT(ReadFileStamp(file).value.date, stamp.date);

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_atim.tv_sec, before.st_atim.tv_sec) << "access time left alone";
}

TEST(FileStamp, MissingFilesAreReported) {
    TempTree tree;
    EXPECT_EQ(ReadFileStamp(tree / "NONE").error, DosError::FileNotFound);
    EXPECT_EQ(WriteFileStamp(tree / "NONE", FileStamp{0x21, 0}), DosError::FileNotFound);
    const auto file = tree.File("F.TXT");
    // Here a file stands where a directory is needed, which is PathNotFound; only a missing last
    // name is FileNotFound.
    EXPECT_EQ(ReadFileStamp(file / "UNDER").error, DosError::PathNotFound);
}

// TimeFromStamp reads the zone once instead of calling mktime for every
// stamp: it must give mktime's moment for every stamp, in zones with daylight
// saving (clocks changed at night and, in Lord Howe, by half an hour), odd
// offsets, a skipped day (Apia, 2011), and fields beyond their range.
TEST(FileStamp, MomentOfAStampIsMktimes) {
    const char* const zones[] = {"UTC0",           "Europe/Berlin",    "America/New_York",
                                 "Asia/Kathmandu", "America/St_Johns", "Australia/Lord_Howe",
                                 "Pacific/Apia",   "EST5EDT"};
    const int years[] = {1980, 1996, 2011, 2026, 2038, 2107};
    // Times around the usual clock changes, the end of a day, and fields
    // beyond their range (hour 24 and 31, minute 63, second 62).
    const std::uint16_t times[] = {0x0000, 0x0800, 0x0BC0, 0x1000, 0x13C0, 0x1400,
                                   0x17C0, 0x1800, 0x6000, 0xBF7D, 0xC000, 0xFFFF};
    for (const char* zone : zones) {
        ScopedZone scoped(zone);
        for (const int year : years) {
            // Month and day run through all values their 4 and 5 bits can hold, including month 0,
            // months 13 to 15 and day 0.
            for (int month = 0; month <= 15; ++month) {
                for (int day = 0; day <= 31; ++day) {
                    const auto date =
                        static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
                    for (const std::uint16_t time : times) {
                        // Filled anew for each time, because mktime writes its normalized fields
                        // back.
                        std::tm t{};
                        t.tm_year = year - 1900;
                        // tm_mon counts from 0, so month 0 becomes -1, December of the year
                        // before, and month 15 becomes 14, March of the next year. mktime carries
                        // both over.
                        t.tm_mon = month - 1;
                        t.tm_mday = day;
                        t.tm_hour = time >> 11;
                        t.tm_min = (time >> 5) & 0x3F;
                        t.tm_sec = (time & 0x1F) * 2;
                        // Lets mktime find out whether daylight saving applies. With 0 a summer
                        // time in Berlin would be read as standard time and come out an hour late.
                        t.tm_isdst = -1;
                        const std::time_t ours = TimeFromStamp({date, time});
                        // Stops at the first difference, since the loops make 294,912 comparisons
                        // and one mistake could fail a great many of them.
                        ASSERT_EQ(ours, std::mktime(&t))
                            << zone << " date " << std::hex << date << " time " << time;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace corvex::dos
