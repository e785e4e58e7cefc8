// SPDX-License-Identifier: MIT
#pragma once

// DOS date and time words of files. DOS keeps one modification stamp per file,
// in local time, to two seconds:
//   date: bits 15-9 year - 1980, bits 8-5 month (1-12), bits 4-0 day (1-31)
//   time: bits 15-11 hours, bits 10-5 minutes, bits 4-0 seconds / 2
// The copy engine compares the words of a source and a target as unsigned
// numbers to decide whether the target is as new as the source.

#include "platform/dos/dos_error.h"

#include <cstdint>
#include <ctime>
#include <filesystem>

namespace corvex::dos {

struct FileStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a moment, in the local time zone. Odd seconds round down.
// Moments before 1980-01-01 00:00:00 give that moment's stamp, moments after
// 2107-12-31 23:59:58 give that one: the words cannot hold others.
FileStamp StampFromTime(std::time_t moment);

// The moment a stamp stands for, in the local time zone. Fields out of range
// (month 13, day 0) are carried over as mktime carries them; 0 or -1 only
// when the C library cannot represent the moment.
std::time_t TimeFromStamp(FileStamp stamp);

// The stamp of a host file's modification time (symbolic links followed).
DosResult<FileStamp> ReadFileStamp(const std::filesystem::path& file);

// Sets a host file's modification time to the stamp's moment; the access time
// is left alone.
DosError WriteFileStamp(const std::filesystem::path& file, FileStamp stamp);

} // namespace corvex::dos
