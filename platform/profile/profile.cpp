// SPDX-License-Identifier: MIT
#include "platform/profile/profile.h"

#include "platform/dos/ascii.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace corvex::profile {
namespace {

namespace fs = std::filesystem;

using dos::EqualIgnoringCase;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file, its terminator included (the last line may have none).
struct Line {
    std::string_view text;
    std::string_view Body() const {
        return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    }
    bool Terminated() const { return text.ends_with('\n'); }
    bool Blank() const { return Trim(Body()).empty(); }

    // The section name when the line is a header ("[Settings]").
    std::optional<std::string_view> Section() const {
        std::string_view t = Trim(Body());
        if (!t.starts_with('['))
            return std::nullopt;
        t.remove_prefix(1);
        return Trim(t.substr(0, t.find(']')));
    }

    // Where the '=' of a key line is; comments (';') and other lines have none.
    std::optional<size_t> Equals() const {
        std::string_view b = Body();
        std::string_view t = Trim(b);
        if (t.empty() || t.front() == ';' || t.front() == '[')
            return std::nullopt;
        size_t eq = b.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        return eq;
    }
    std::string_view Key() const { return Trim(Body().substr(0, *Equals())); }
};

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        size_t end = content.find('\n');
        end = (end == std::string_view::npos) ? content.size() : end + 1;
        lines.push_back({content.substr(0, end)});
        content.remove_prefix(end);
    }
    return lines;
}

// Where section's lines are: the header's index and one past its last line.
struct SectionRange {
    size_t header;
    size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = lines[i].Section();
        if (!name || !EqualIgnoringCase(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !lines[end].Section())
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, SectionRange range,
                              std::string_view key) {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].Equals() && EqualIgnoringCase(lines[i].Key(), key))
            return i;
    }
    return std::nullopt;
}

// The file in dir whose name matches fileName without letter case (an exact
// match first), or dir / fileName when there is none yet. Nothing when dir is
// not a directory or fileName is not a plain file name.
std::optional<fs::path> Resolve(const fs::path& dir, std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return std::nullopt;
    fs::path exact = dir / std::string(fileName);
    if (fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (EqualIgnoringCase(entry.path().filename().string(), fileName))
            return entry.path();
    }
    return exact;
}

// The file's bytes; an empty text for a file that is not there, nothing when
// it is there but cannot be read.
std::optional<std::string> ReadAll(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)))
        return std::string();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Replaces file with content: a new file beside it, flushed to disk, then
// renamed over the old one, so a reader sees either the old or the new file.
bool ReplaceAtomically(const fs::path& file, std::string_view content) {
    struct stat old {};
    const bool existed = ::stat(file.c_str(), &old) == 0;

    static std::atomic<unsigned> counter{0};
    std::random_device random;
    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = file.parent_path() /
               ("." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                std::to_string(counter++) + "." + std::to_string(random()));
        // 0666 lets the umask decide a new file's permissions, as for any new file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = WriteFully(fd, content) && (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

bool WritePrivateProfileString(const fs::path& dir, std::string_view fileName,
                               std::string_view section, std::string_view key,
                               std::string_view value) {
    // A name or value that could start a new line, close the header early or
    // end the key early would change the file's structure; it is refused.
    if (Trim(section).empty() || Trim(key).empty() || HasLineBreakOrNul(section) ||
        HasLineBreakOrNul(key) || HasLineBreakOrNul(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos)
        return false;
    section = Trim(section);
    key = Trim(key);
    // A key line starting with ';' reads as a comment, with '[' as a header.
    if (key.front() == ';' || key.front() == '[')
        return false;

    auto file = Resolve(dir, fileName);
    if (!file)
        return false;
    auto content = ReadAll(*file);
    if (!content)
        return false;
    std::vector<Line> lines = SplitLines(*content);

    // New lines follow the file's own line ends.
    const std::string eol =
        (!lines.empty() && lines.front().Terminated() && lines.front().Body().ends_with('\r'))
            ? "\r\n"
            : "\n";
    const std::string keyLine = std::string(key) + "=" + std::string(value) + eol;

    std::string out;
    out.reserve(content->size() + keyLine.size() + section.size() + 8);
    auto emit = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            out += lines[i].text;
            if (!lines[i].Terminated())
                out += eol; // only the file's last line can lack an end
        }
    };

    auto range = FindSection(lines, section);
    if (!range) {
        emit(0, lines.size());
        if (!lines.empty() && !lines.back().Blank())
            out += eol;
        out += "[" + std::string(section) + "]" + eol + keyLine;
    } else if (auto at = FindKey(lines, *range, key)) {
        emit(0, *at);
        const Line& line = lines[*at];
        out += line.Body().substr(0, *line.Equals() + 1);
        out += value;
        out += line.Body().ends_with('\r') ? "\r\n" : (line.Terminated() ? "\n" : "");
        for (size_t i = *at + 1; i < lines.size(); ++i)
            out += lines[i].text;
    } else {
        size_t last = range->header;
        for (size_t i = range->header + 1; i < range->end; ++i) {
            if (!lines[i].Blank())
                last = i;
        }
        emit(0, last + 1);
        out += keyLine;
        for (size_t i = last + 1; i < lines.size(); ++i)
            out += lines[i].text;
    }
    // A file that already says so is left as it is: nothing to replace, and
    // no sync of the disk for nothing.
    if (out == *content)
        return true;
    return ReplaceAtomically(*file, out);
}

std::string GetPrivateProfileString(const fs::path& dir, std::string_view fileName,
                                    std::string_view section, std::string_view key,
                                    std::string_view fallback) {
    auto file = Resolve(dir, fileName);
    std::optional<std::string> content = file ? ReadAll(*file) : std::nullopt;
    if (!content)
        return std::string(fallback);
    std::vector<Line> lines = SplitLines(*content);
    auto range = FindSection(lines, Trim(section));
    if (!range)
        return std::string(fallback);
    auto at = FindKey(lines, *range, Trim(key));
    if (!at)
        return std::string(fallback);
    const Line& line = lines[*at];
    return std::string(Trim(line.Body().substr(*line.Equals() + 1)));
}

} // namespace corvex::profile
