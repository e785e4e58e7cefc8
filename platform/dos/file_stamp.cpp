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

std::time_t TimeFromStamp(FileStamp stamp) {
    std::tm t{};
    t.tm_year = kFirstYear + (stamp.date >> 9) - 1900;
    t.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    t.tm_mday = stamp.date & 0x1F;
    t.tm_hour = stamp.time >> 11;
    t.tm_min = (stamp.time >> 5) & 0x3F;
    t.tm_sec = (stamp.time & 0x1F) * 2;
    t.tm_isdst = -1; // let the zone say whether daylight saving applied then
    return std::mktime(&t);
}

DosResult<FileStamp> ReadFileStamp(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {{}, ErrorFromErrno(errno)};
    return {StampFromTime(st.st_mtime), DosError::kNone};
}

DosError WriteFileStamp(const std::filesystem::path& file, FileStamp stamp) {
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = TimeFromStamp(stamp);
    times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        return ErrorFromErrno(errno);
    return DosError::kNone;
}

} // namespace corvex::dos
