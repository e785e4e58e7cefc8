// SPDX-License-Identifier: MIT
#include "install/record/install_record.h"
#include "platform/dos/ascii.h"

#include "platform/file/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace corvex::install {

namespace {

// The blank belongs to each keyword, so "DIRX" does not match, and what follows the keyword is the
// operand with nothing left to trim.
constexpr std::string_view kDirKeyword = "DIR ";
constexpr std::string_view kFileKeyword = "FILE ";
constexpr std::string_view kGroupKeyword = "GROUP ";

bool HasControl(std::string_view text) {
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

// The next blank-separated word of rest, which loses it and the blank.
std::string_view TakeWord(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    // With no blank left, the word is all of rest and rest becomes empty. Two blanks in a row give
    // an empty word, which the number and date checks then refuse.
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

template <class T>
bool ReadNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // The whole text must be used up, so "12x" fails, as does a value too large for T.
    return ec == std::errc() && end == text.data() + text.size();
}

// "1993-03-10" and "12:00:00" back into DOS words; false for anything the
// words cannot hold.
bool ReadStamp(std::string_view date, std::string_view time, dos::FileStamp& stamp) {
    // The fixed widths keep every substr below in range and match what StampText prints.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 ||
        time[2] != ':' || time[5] != ':')
        return false;
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(date.substr(0, 4), year) || !ReadNumber(date.substr(5, 2), month) ||
        !ReadNumber(date.substr(8, 2), day) || !ReadNumber(time.substr(0, 2), hour) ||
        !ReadNumber(time.substr(3, 2), minute) || !ReadNumber(time.substr(6, 2), second))
        return false;
    // The limits are those of the bit fields, not of the calendar: month 0 or 15 and second 62
    // pass, so whatever StampText prints from any two words can be read back. Odd seconds are
    // refused because the time word counts in steps of two.
    if (year < 1980 || year > 2107 || month > 15 || day > 31 || hour > 31 || minute > 63 ||
        second > 62 || second % 2 != 0)
        return false;
    // For "1993-03-10 12:00:00" the date is 13 << 9 | 3 << 5 | 10 = 0x1A6A and the time is 12 <<
    // 11 = 0x6000.
    stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    stamp.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return true;
}

bool ReadFileLine(std::string_view rest, RecordedFile& file) {
    const std::string_view size = TakeWord(rest);
    const std::string_view date = TakeWord(rest);
    const std::string_view time = TakeWord(rest);
    const std::string_view digest = TakeWord(rest);
    // The path comes last and takes all that remains, so it may hold blanks. It keeps its recorded
    // spelling; the canonical form is only tested for below.
    file.path = std::string(rest);
    return ReadNumber(size, file.size) && ReadStamp(date, time, file.stamp) &&
           digest.size() == 16 && ReadNumber(digest, file.digest, 16) &&
           CanonicalDosPath(file.path).has_value();
}

} // namespace

std::optional<std::string> CanonicalDosPath(std::string_view path) {
    if (path.size() < 3 || dos::FoldCase(path[0]) < 'A' || dos::FoldCase(path[0]) > 'Z' ||
        path[1] != ':' || (path[2] != '\\' && path[2] != '/') || HasControl(path))
        return std::nullopt;
    std::string out{dos::FoldCase(path[0]), ':'};
    std::string_view rest = path.substr(3);
    // A closing separator is dropped, so "c:/apps/" and "C:\APPS" get the same canonical form.
    if (!rest.empty() && (rest.back() == '\\' || rest.back() == '/'))
        rest.remove_suffix(1);
    while (!rest.empty()) {
        const std::size_t cut = rest.find_first_of("\\/");
        const std::string_view part = rest.substr(0, cut);
        // Dots and empty names are refused, not resolved; resolving them is the work of
        // FullDosPath.
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        out += '\\';
        for (const char c : part)
            out += dos::FoldCase(c);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    // Only a root leaves the loop as "C:". It gets its backslash back, so a canonical path of
    // length 3 is always a drive's root, which the DIR check in ParseInstallRecord relies on.
    if (out.size() == 2)
        out += '\\';
    return out;
}

std::optional<std::string> FullDosPath(const dos::DosServices& dos, std::string_view dosPath) {
    if (HasControl(dosPath))
        return std::nullopt;
    char drive = dos.CurrentDrive();
    // A drive without a root, as in "D:X", starts from that drive's own current directory, so the
    // letter must be known before CurrentDirectory is asked.
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        drive = dos::FoldCase(dosPath[0]);
        if (drive < 'A' || drive > 'Z')
            return std::nullopt;
        dosPath.remove_prefix(2);
    }
    std::vector<std::string_view> names;
    auto walk = [&names](std::string_view rest) {
        while (!rest.empty()) {
            const std::size_t cut = rest.find_first_of("\\/");
            const std::string_view name = rest.substr(0, cut);
            if (name == "..") {
                // A ".." at the root has nothing to remove and is ignored.
                if (!names.empty())
                    names.pop_back();
            } else if (!name.empty() && name != ".") {
                names.push_back(name);
            }
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        }
    };
    const bool fromRoot = !dosPath.empty() && (dosPath[0] == '\\' || dosPath[0] == '/');
    // The current directory ("C:\DIR") outlives the names taken from it.
    const std::string current = fromRoot ? std::string() : dos.CurrentDirectory(drive);
    // The first three characters are the drive, the colon and the backslash; a current directory
    // that is the root adds no names.
    if (current.size() > 3)
        walk(std::string_view(current).substr(3));
    // Both walks share one list, so ".." can climb out of the current directory: "..\NEW" in
    // "C:\APPS\OLD" gives "C:\APPS\NEW".
    walk(dosPath);
    std::string out{drive, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += names[i];
    }
    return out;
}

bool DosPathWithin(std::string_view path, std::string_view dir) {
    if (path == dir)
        return true;
    // A root ends in its own backslash, so the test below, which wants a backslash right after
    // dir, would miss "C:\APPS" in "C:\". The comparison is by exact case, so both paths should be
    // canonical.
    if (!dir.empty() && dir.back() == '\\')
        return path.size() > dir.size() && path.substr(0, dir.size()) == dir;
    return path.size() > dir.size() && path.substr(0, dir.size()) == dir &&
           path[dir.size()] == '\\';
}

std::string StampText(dos::FileStamp stamp) {
    char text[32];
    // The reverse of ReadStamp: 0x1A6A and 0x6000 print as "1993-03-10 12:00:00". The low five
    // bits of the time count pairs of seconds, hence the doubling.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980u + (stamp.date >> 9),
                  (stamp.date >> 5) & 0x0fu, stamp.date & 0x1fu, stamp.time >> 11u,
                  (stamp.time >> 5) & 0x3fu, (stamp.time & 0x1fu) * 2u);
    return text;
}

std::string DirectoryLine(std::string_view dosPath) {
    return std::string(kDirKeyword) + std::string(dosPath) + '\n';
}

std::string FileLine(const RecordedFile& file) {
    char digest[17];
    // The zeros in front matter, since ReadFileLine accepts exactly 16 digits: 255 is written as
    // "00000000000000ff".
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(file.digest));
    return std::string(kFileKeyword) + std::to_string(file.size) + ' ' + StampText(file.stamp) +
           ' ' + digest + ' ' + file.path + '\n';
}

std::string GroupLine(std::string_view name) {
    return std::string(kGroupKeyword) + std::string(name) + '\n';
}

std::optional<InstallRecord> ParseInstallRecord(std::string_view text, RecordError* error) {
    auto damaged = [&](std::size_t line, std::string_view why) -> std::optional<InstallRecord> {
        if (error != nullptr)
            error->message = line == 0 ? std::string(why)
                                       : "line " + std::to_string(line) + ": " + std::string(why);
        return std::nullopt;
    };
    if (text.size() < kInstallRecordSignature.size() ||
        text.substr(0, kInstallRecordSignature.size()) != kInstallRecordSignature)
        return damaged(0, "it does not start as an install record does");
    // The loop below relies on this: every rest then holds a newline. Without one, end + 1 would
    // wrap to 0 and the loop would never move on.
    if (text.back() != '\n')
        return damaged(0, "its last line is cut short");

    InstallRecord record;
    // Each file's place in record.files, by its canonical path: a record of
    // many thousand files is read in one pass.
    std::unordered_map<std::string, std::size_t> index;
    std::size_t number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++number;
        if (number == 1) {
            // The signature line may go on with words for a reader.
            continue;
        }
        // A carriage return counts as well, so a record with DOS line ends is refused from its
        // second line on.
        if (HasControl(line))
            return damaged(number, "it holds a control character");
        if (line.substr(0, kDirKeyword.size()) == kDirKeyword) {
            const std::string path(line.substr(kDirKeyword.size()));
            const std::optional<std::string> canonical = CanonicalDosPath(path);
            if (!canonical)
                return damaged(number, "a DIR line needs a full DOS path");
            // A drive's root exists before any installation; named as made,
            // it would put every file of the drive within the record's
            // directories.
            if (canonical->size() == 3)
                return damaged(number, "a DIR line cannot name a drive's root, which no "
                                       "installation makes");
            // Directories are compared in canonical form but kept as first spelled, so a repeated
            // line in another case adds nothing.
            bool known = false;
            for (const std::string& dir : record.directories)
                known = known || CanonicalDosPath(dir) == canonical;
            if (!known)
                record.directories.push_back(path);
        } else if (line.substr(0, kFileKeyword.size()) == kFileKeyword) {
            RecordedFile file;
            if (!ReadFileLine(line.substr(kFileKeyword.size()), file))
                return damaged(number,
                               "a FILE line needs a size, a date, a time, a digest and a full "
                               "DOS path");
            const std::optional<std::string> canonical = CanonicalDosPath(file.path);
            const FileVersion version{file.size, file.digest};
            auto earlier = index.find(*canonical);
            if (earlier != index.end()) {
                RecordedFile& known = record.files[earlier->second];
                // The latest line gives the size, stamp and digest, while the versions of all
                // lines are gathered. They are moved out first, since assigning file would
                // overwrite them. Lines of 100, 200 and again 100 bytes with matching digests
                // leave the file at 100 with two versions, in its first place.
                std::vector<FileVersion> versions = std::move(known.versions);
                if (std::find(versions.begin(), versions.end(), version) == versions.end())
                    versions.push_back(version);
                known = std::move(file);
                known.versions = std::move(versions);
            } else {
                file.versions.push_back(version);
                // The size before push_back is the place the new file is about to take.
                index.emplace(*canonical, record.files.size());
                record.files.push_back(std::move(file));
            }
        } else if (line.substr(0, kGroupKeyword.size()) == kGroupKeyword) {
            const std::string_view name = line.substr(kGroupKeyword.size());
            if (name.empty())
                return damaged(number, "a GROUP line needs a group name");
            bool known = false;
            // Group names are compared without case, and the first spelling stays.
            for (const std::string& group : record.groups)
                known = known || dos::EqualIgnoringCase(group, name);
            if (!known)
                record.groups.emplace_back(name);
        } else {
            // An empty line ends here too. One unknown line refuses the whole record, so no caller
            // works from a part of it.
            return damaged(number, "a line of an unknown kind");
        }
    }
    return record;
}

std::optional<std::uint64_t> FileDigest(const std::filesystem::path& hostFile) {
    // O_NOFOLLOW makes a link put in the file's place give nothing, where following it would give
    // the digest of another file.
    const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    const std::optional<std::uint64_t> digest = file::DigestOfFile(fd);
    ::close(fd);
    return digest;
}

std::string_view WholeLines(std::string_view text) {
    // "A\nB" gives "A\n", and text without a newline gives nothing.
    const std::size_t last = text.rfind('\n');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool LooksLikeInstallRecord(std::string_view text) {
    // This asks only for the stem, where ParseInstallRecord wants the whole signature. Text
    // shorter than the stem does not match.
    return text.substr(0, kInstallRecordSignatureStem.size()) == kInstallRecordSignatureStem;
}

} // namespace corvex::install
