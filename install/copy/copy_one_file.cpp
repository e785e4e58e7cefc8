// SPDX-License-Identifier: MIT
#include "install/copy/copy_engine.h"
#include "install/copy/destination_index.h"
#include "install/copy/path_routines.h"
#include "install/copy/replace_file.h"

#include "platform/dos/dos_wildcard.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvex::install {

namespace {

// A source that its owner may run is installed as a program, so that an item
// made for it later starts it instead of opening it as a document.
bool IsProgram(const dos::FoundFile& file) {
    return (file.mode & S_IXUSR) != 0;
}

// True when the target is as new as the source or newer: a later date, or
// the same date and the same time or a later one (words compared unsigned).
bool TargetIsAsNew(dos::FileStamp target, dos::FileStamp source) {
    return target.date > source.date || (target.date == source.date && target.time >= source.time);
}

// The installed name of a compressed file. Named in full, it is the name the
// entry gives. Found through wildcards, it is the name on the disk with its
// underscore replaced by the real last character: the one its header
// records, else the entry's own last character when that is no wildcard.
std::string ExpandedName(std::string_view sourcePath, std::string_view match, char recorded) {
    const std::string_view name = PathFileName(sourcePath);
    if (!dos::HasWildcards(name)) {
        return std::string(name);
    }
    std::string expanded(match);
    const char last = name.empty() ? '\0' : name.back();
    if (!expanded.empty() && expanded.back() == '_') {
        if (recorded != '\0') {
            expanded.back() = recorded;
        } else if (last != '*' && last != '?') {
            expanded.back() = last;
        }
    }
    return expanded;
}

} // namespace

int CopyEngine::CopyOneFile(std::string_view sourcePath, std::string_view destDir,
                            CopyFailure* failure) {
    const dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(destDir);
    if (!host.Ok()) {
        if (failure != nullptr) {
            *failure = {std::string(destDir), true, {}};
        }
        return dos::ToNumber(host.error);
    }
    DestinationIndex dest(host.value);
    return CopyOneFileTo(sourcePath, destDir, dest, failure);
}

int CopyEngine::CopyOneFileTo(std::string_view sourcePath, std::string_view destDir,
                              DestinationIndex& dest, CopyFailure* failure,
                              std::unordered_set<std::string>* handled) {
    const dos::FoundFile* current = nullptr;
    auto fail = [&](int error, const std::string& path, bool target) {
        if (failure != nullptr) {
            *failure = {path, target, current != nullptr ? current->name : std::string()};
        }
        return error;
    };

    // A compressed copy on the disk wins over a plain one of the same name;
    // both are looked for in one look at the directory.
    bool compressed = false;
    dos::DosResult<std::vector<dos::FoundFile>> found;
    if (std::optional<std::string> pattern = CompressedName(sourcePath)) {
        bool plain = false;
        found = dos_.FindFilesOr(*pattern, PathFileName(sourcePath), &plain);
        compressed = found.Ok() && !plain;
    } else {
        found = dos_.FindFiles(sourcePath);
    }
    if (!found.Ok() || found.value.empty()) {
        return kDosFileNotFound;
    }

    const std::string sourceDir = PathStripName(sourcePath);
    for (const dos::FoundFile& match : found.value) {
        if (handled != nullptr && handled->contains(match.name)) {
            continue;
        }
        current = &match;
        std::string file = sourceDir;
        PathAppend(file, match.name);

        InstallSource source;
        if (const int opened = source.Open(match.hostPath, match.size); opened != 0) {
            // A file the disk holds but cannot give (a damaged sector) is an
            // unreadable source; a missing or forbidden one keeps its own
            // error.
            const int error =
                opened == EIO ? kDosReadFault : dos::ToNumber(dos::ErrorFromErrno(opened));
            return fail(error, file, false);
        }

        const std::string name =
            compressed ? ExpandedName(sourcePath, match.name, source.MissingChar()) : match.name;
        std::string target(destDir);
        PathAppend(target, name);
        const std::filesystem::path hostTarget = dest.PathOf(name);
        if (observer_ != nullptr) {
            if (const int refused = observer_->TargetRefused(target, hostTarget); refused != 0) {
                return fail(refused, target, true);
            }
        }

        // The target as it is now: looked at when it is known to exist, and
        // always when its date decides whether it is replaced.
        const bool replacing = dest.Holds(name);
        struct stat existing {};
        const bool exists =
            (replacing || !state_.InstallAllFiles) && ::stat(hostTarget.c_str(), &existing) == 0;
        // Only a file is left alone for its date: anything else in its place
        // (a directory) is for the write below to report.
        if (exists && S_ISREG(existing.st_mode) && !state_.InstallAllFiles &&
            TargetIsAsNew(dos::StampFromTime(existing.st_mtime), match.stamp)) {
            ShowStatus(kStatusFile, std::string(kSkippingOlderText) + std::string(sourcePath));
            if (handled != nullptr) {
                handled->insert(match.name);
            }
            continue;
        }
        // A read-only file is not replaced: a rename over it would succeed
        // and drop its mode. It is reported as access denied, for the user
        // to make it writable and retry, or to pass it over.
        if (exists && S_ISREG(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0) {
            return fail(kDosAccessDenied, target, true);
        }

        // The file is told before it takes its place, so that whoever keeps
        // a list of what was installed has it listed before it exists.
        BeforePlace beforePlace;
        if (observer_ != nullptr) {
            beforePlace = [&](std::uintmax_t size, std::uint64_t digest) {
                return observer_->FileReady(target, hostTarget, size, match.stamp, digest);
            };
        }
        const ReplaceOutcome outcome = ReplaceFile(source, hostTarget, replacing || exists,
                                                   match.stamp, IsProgram(match), beforePlace);
        switch (outcome.fault) {
        case ReplaceFault::None:
            dest.Add(hostTarget.filename().string());
            if (observer_ != nullptr) {
                observer_->FileWritten(target, hostTarget);
            }
            if (handled != nullptr) {
                handled->insert(match.name);
            }
            break;
        case ReplaceFault::Source:
            return fail(kDosReadFault, file, false);
        case ReplaceFault::Target:
            return fail(outcome.dosError, target, true);
        }
    }
    return 0;
}

} // namespace corvex::install
