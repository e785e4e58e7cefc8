// SPDX-License-Identifier: MIT
#include "platform/dos/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace corvex::dos {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

FileStamp Pack(int year, int month, int day, int hour, int minute, int second) {
    FileStamp s;
    s.date = static_cast<std::uint16_t>(((year - kFirstYear) << 9) | (month << 5) | day);
    s.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return s;
}

} // namespace

FileStamp StampFromTime(std::time_t moment) {
    std::tm t{};
    if (localtime_r(&moment, &t) == nullptr)
        return Pack(kFirstYear, 1, 1, 0, 0, 0);
    const int year = t.tm_year + 1900;
    if (year < kFirstYear)
        return Pack(kFirstYear, 1, 1, 0, 0, 0);
    if (year > kLastYear)
        return Pack(kLastYear, 12, 31, 23, 59, 58);
    // A leap second (tm_sec 60) stays within the 5-bit field as 30.
    return Pack(year, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar;
// month 1 to 12, any day (days beyond the month carry over).
long long DaysFromCivil(long long year, int month, long long day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The zone's offset from UTC at a moment, in seconds east.
bool OffsetAt(std::time_t moment, long& offset) {
    std::tm t{};
    if (localtime_r(&moment, &t) == nullptr)
        return false;
    offset = t.tm_gmtoff;
    return true;
}

} // namespace

std::time_t TimeFromStamp(FileStamp stamp) {
    const int year = kFirstYear + (stamp.date >> 9);
    const int month = ((stamp.date >> 5) & 0x0F) - 1; // 0-based, up to 14: carried below
    const int day = stamp.date & 0x1F;
    const int hour = stamp.time >> 11;
    const int minute = (stamp.time >> 5) & 0x3F;
    const int second = (stamp.time & 0x1F) * 2;

    // The wall-clock reading as if it were UTC, fields carried over as
    // mktime carries them.
    const long long wall =
        (DaysFromCivil(year + month / 12, month % 12 + 1, 1) + day - 1) * 86400LL + hour * 3600LL +
        minute * 60LL + second;

    // The moments that read so on the local clock, from the offsets in force
    // a day before and a day after. localtime_r reads the zone once per run,
    // where mktime looks at the zone file again on every call, which costs a
    // file system call for every installed file. When the reading is not
    // exactly one moment (a clock change skipped it or shows it twice), mktime
    // decides, as it always did.
    long offsets[2];
    if (OffsetAt(static_cast<std::time_t>(wall - 86400), offsets[0]) &&
        OffsetAt(static_cast<std::time_t>(wall + 86400), offsets[1])) {
        std::time_t found = 0;
        int matches = 0;
        for (int i = 0; i < (offsets[0] == offsets[1] ? 1 : 2); ++i) {
            const auto candidate = static_cast<std::time_t>(wall - offsets[i]);
            long offset = 0;
            if (OffsetAt(candidate, offset) && offset == offsets[i]) {
                found = candidate;
                ++matches;
            }
        }
        if (matches == 1)
            return found;
    }

    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1; // let the zone say whether daylight saving applied then
    return std::mktime(&t);
}

DosResult<FileStamp> ReadFileStamp(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {{}, ErrorFromErrno(errno)};
    return {StampFromTime(st.st_mtime), DosError::None};
}

DosError WriteFileStamp(const std::filesystem::path& file, FileStamp stamp) {
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = TimeFromStamp(stamp);
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        return ErrorFromErrno(errno);
    return DosError::None;
}

} // namespace corvex::dos
