// SPDX-License-Identifier: MIT
#include "install/setup/file_search.h"

#include "platform/dos/ascii.h"
#include "platform/process/win_exec.h"

#include <system_error>

namespace corvex::install {
namespace {

namespace fs = std::filesystem;

// The error_code overload answers false for a missing or unreadable path instead of throwing.
// Links are followed, so a link to a regular file counts.
bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A path the drive map cannot resolve becomes an empty one, which FindInDirectory passes over, so
// the search goes on with the next place.
fs::path HostDirectory(const dos::DosServices& dos, std::string_view dosPath) {
    const dos::DosResult<fs::path> host = dos.ToHostPath(dosPath);
    return host.Ok() ? host.value : fs::path();
}

} // namespace

SearchPlaces SearchPlaces::ForThisProcess(const dos::DosServices& dos) {
    SearchPlaces places;
    std::error_code ec;
    // The order of these calls is the order of the search. When the working directory cannot be
    // told, an empty path takes its place.
    places.directories.push_back(fs::current_path(ec));
    places.directories.push_back(HostDirectory(dos, "C:\\WINDOWS"));
    places.directories.push_back(HostDirectory(dos, "C:\\WINDOWS\\SYSTEM"));
    const process::ProgramSearch own = process::ProgramSearch::ForThisProcess();
    places.directories.push_back(own.ownDir);
    std::string_view rest = own.searchPath;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty element would mean the working directory, searched first already.
        if (!dir.empty())
            places.directories.emplace_back(std::string(dir));
        // The last element has no colon after it. Without this test npos + 1 would wrap to 0 and
        // the loop would read the same element for ever.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return places;
}

std::optional<fs::path> FindInDirectory(const fs::path& directory, std::string_view name) {
    if (directory.empty() || name.empty())
        return std::nullopt;
    // Trying the exact name first gives it precedence and spares listing the directory.
    const fs::path exact = directory / std::string(name);
    if (IsRegularFile(exact))
        return exact;
    std::error_code ec;
    std::optional<std::string> best;
    // A listing error ends the loop without throwing and keeps the best match so far. Directory
    // order is unspecified, so the smallest name is taken: for APPSETUP.INF, "Appsetup.inf" wins
    // over "appsetup.inf".
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (dos::EqualIgnoringCase(candidate, name) && IsRegularFile(it->path()) &&
            (!best || candidate < *best))
            best = candidate;
    }
    if (!best)
        return std::nullopt;
    return directory / *best;
}

std::optional<fs::path> SearchFile(std::string_view name, const SearchPlaces& places,
                                   const dos::DosServices& dos) {
    if (name.find_first_of("/\\:") != std::string_view::npos) {
        const dos::DosResult<fs::path> host = dos.ToHostPath(name);
        if (host.Ok() && IsRegularFile(host.value))
            return host.value;
        return std::nullopt;
    }
    for (const fs::path& dir : places.directories)
        if (std::optional<fs::path> found = FindInDirectory(dir, name))
            return found;
    return std::nullopt;
}

} // namespace corvex::install
