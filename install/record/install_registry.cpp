// SPDX-License-Identifier: MIT
#include "install/record/install_registry.h"

#include "platform/file/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace corvex::install {

namespace {

namespace fs = std::filesystem;

// Keeps a small text entry for each installation in one directory, with its record and lock file
// beside it under the same key. The key is a digest of the resolved host directory, so a lookup
// goes from a path through Resolved and KeyFor to a file name. Register writes the lines that
// ReadEntry parses back, so the two must change together. Nothing but the directory path is kept
// in memory, and each lookup reads the disk afresh. Register does not make the directory, so
// Prepare has to come first.
constexpr std::string_view kEntrySignature = "; Corvex installation 1";

// A value may not hold a line break: it would start a line of its own.
bool OneLine(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

InstallRegistry InstallRegistry::ForEnvironment() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // Only an absolute path is taken, so the registry does not move with the current directory.
    // With HOME unset or relative as well, the base becomes /.local/share.
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr && home[0] == '/' ? home : "/") / ".local" / "share";
    }
    return InstallRegistry(base / "corvex" / "installs");
}

fs::path InstallRegistry::Resolved(const fs::path& hostDir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(hostDir, ec);
    if (ec)
        absolute = hostDir;
    // Resolves the links in the part of the path that exists and appends the rest, so a
    // destination not made yet has a key too.
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec)
        resolved = absolute.lexically_normal();
    // A trailing slash would change the digest: "/apps/corvex/" and "/apps/corvex" must give one
    // key. The size test keeps the root "/" from becoming empty.
    std::string text = resolved.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string InstallRegistry::KeyFor(const fs::path& hostDir) {
    const std::string resolved = Resolved(hostDir).string();
    // Sixteen hex digits and the terminating null. The zero padding keeps every key the same
    // length: a digest of 0xab gives 00000000000000ab.
    char key[17];
    std::snprintf(
        key, sizeof key, "%016llx",
        static_cast<unsigned long long>(file::DigestOf(resolved.data(), resolved.size())));
    return key;
}

fs::path InstallRegistry::EntryPath(const std::string& key) const {
    return dir_ / (key + ".entry");
}

fs::path InstallRegistry::RecordPath(const std::string& key) const {
    return dir_ / (key + ".log");
}

fs::path InstallRegistry::LockPath(const std::string& key) const {
    return dir_ / (key + ".lock");
}

namespace {

std::optional<RegisteredInstallation> ReadEntry(const fs::path& file, std::string key) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kEntrySignature)
        return std::nullopt;
    RegisteredInstallation entry;
    entry.key = std::move(key);
    while (std::getline(in, line)) {
        // Only the first blank separates, so a value may hold more of them: "destination C:\MY
        // APPS" gives the value "C:\MY APPS". A line with an unknown name is skipped, and a
        // repeated single value takes the last one.
        const std::size_t blank = line.find(' ');
        const std::string name = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (name == "destination")
            entry.destination = value;
        else if (name == "host")
            entry.host = value;
        else if (name == "product")
            entry.product = value;
        else if (name == "date")
            entry.date = value;
        else if (const std::size_t tab = value.find('\t');
                 name == "directory" && tab != std::string::npos)
            entry.directories.push_back({value.substr(0, tab), value.substr(tab + 1)});
    }
    // An entry without these two cannot be tied to a directory and counts as unreadable; product
    // and date may be empty.
    if (entry.destination.empty() || entry.host.empty())
        return std::nullopt;
    return entry;
}

} // namespace

std::optional<RegisteredInstallation> InstallRegistry::Find(const fs::path& hostDir) const {
    const std::string key = KeyFor(hostDir);
    std::optional<RegisteredInstallation> entry = ReadEntry(EntryPath(key), key);
    // The key is a digest of the directory: the entry must name the same one.
    if (entry && Resolved(entry->host) != Resolved(hostDir))
        return std::nullopt;
    return entry;
}

std::vector<RegisteredInstallation> InstallRegistry::List(std::vector<fs::path>* unreadable) const {
    std::vector<RegisteredInstallation> all;
    std::error_code ec;
    fs::directory_iterator it(dir_, ec);
    // A failed increment sets ec instead of throwing. The entries read so far are kept, and ec is
    // looked at again after the loop.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".entry")
            continue;
        // The key comes from the file's name, since the text does not hold it.
        if (std::optional<RegisteredInstallation> entry = ReadEntry(path, path.stem().string()))
            all.push_back(std::move(*entry));
        else if (unreadable != nullptr)
            unreadable->push_back(path);
    }
    // A registry not made yet holds no installation; one that cannot be
    // read may hold any.
    if (ec && ec != std::errc::no_such_file_or_directory && unreadable != nullptr)
        unreadable->push_back(dir_);
    // Directory order is arbitrary. Two host directories may be registered under the same DOS
    // destination, so the host path settles their order.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.destination != b.destination ? a.destination < b.destination : a.host < b.host;
    });
    return all;
}

bool InstallRegistry::Prepare(std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec || !fs::is_directory(dir_)) {
        error = "cannot make the registry of installations " + dir_.string() + ": " +
                (ec ? ec.message() : std::string("it is not a directory"));
        return false;
    }
    ::chmod(dir_.c_str(), 0700);
    return true;
}

bool InstallRegistry::Register(const RegisteredInstallation& entry, std::string& error) const {
    bool oneLine = OneLine(entry.destination) && OneLine(entry.host.string()) &&
                   OneLine(entry.product) && OneLine(entry.date);
    // ReadEntry splits a directory line at its first tab, so the DOS name may not hold one; the
    // host directory is the rest of the line and may.
    for (const WalkAnchor& dir : entry.directories)
        oneLine = oneLine && OneLine(dir.dosDir) && OneLine(dir.hostDir.string()) &&
                  dir.dosDir.find('\t') == std::string::npos;
    if (!oneLine) {
        error = "cannot register " + entry.destination + ": a name holds a line break";
        return false;
    }
    std::ostringstream text;
    text << kEntrySignature << '\n'
         << "destination " << entry.destination << '\n'
         << "host " << entry.host.string() << '\n'
         << "product " << entry.product << '\n'
         << "date " << entry.date << '\n';
    for (const WalkAnchor& dir : entry.directories)
        text << "directory " << dir.dosDir << '\t' << dir.hostDir.string() << '\n';
    const std::string body = text.str();
    const fs::path final = EntryPath(entry.key);
    // The temporary file lies in the same directory, so the rename stays on one filesystem and
    // replaces the entry in one step: a reader finds the old entry or the new one, not a
    // half-written text.
    const fs::path temp = dir_ / (entry.key + ".entry.new");
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
        // close stands before ok in the expression so that the descriptor is closed after a failed
        // write too. An error from close counts as a failed write.
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temp.c_str(), final.c_str()) == 0;
    if (!ok) {
        error =
            "cannot register the installation in " + dir_.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
    }
    return ok;
}

// The entry goes first, so a run stopped between the two steps leaves a record without an entry,
// not an entry without its record. The lock file is left in place.
void InstallRegistry::Forget(const std::string& key) const {
    ::unlink(EntryPath(key).c_str());
    ::unlink(RecordPath(key).c_str());
}

} // namespace corvex::install
