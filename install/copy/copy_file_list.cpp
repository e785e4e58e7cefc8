// SPDX-License-Identifier: MIT
#include "install/copy/copy_engine.h"
#include "install/copy/destination_index.h"
#include "install/copy/path_routines.h"
#include "platform/dos/ascii.h"

namespace corvex::install {

namespace {

// The disks in copying order; kOtherDisks stands for every other disk id,
// whose entries are copied last.
constexpr std::string_view kDiskOrder = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kOtherDisks = '\0';

// The disk an entry belongs to: its id when its second character is a colon
// (letters without regard to case), disk 1 when it has no disk prefix.
char DiskOf(std::string_view entry) {
    if (entry.size() < 2 || entry[1] != ':') {
        return '1';
    }
    const char id = dos::FoldCase(entry[0]);
    return kDiskOrder.find(id) != std::string_view::npos ? id : kOtherDisks;
}

// Calls CopyCallback with a text it may change; gives the answer.
int Ask(const CopyCallback& callback, CopyEvent event, int number, std::string& text) {
    return callback ? callback(event, number, text) : 1;
}

int Tell(const CopyCallback& callback, CopyEvent event, int number, std::string_view text = {}) {
    std::string copy(text);
    return Ask(callback, event, number, copy);
}

} // namespace

// The destination of one file list: its DOS path, its host path (or why it
// has none) and the names it holds.
struct CopyEngine::ListDestination {
    std::string path;
    dos::DosResult<std::filesystem::path> host;
    DestinationIndex names;
};

int CopyEngine::CopyEntry(int position, std::string_view entry, ListDestination& dest,
                          const CopyCallback& callback) {
    if (Tell(callback, CopyEvent::Filter, position, entry) == 0) {
        return 0;
    }
    if (Tell(callback, CopyEvent::Progress, 0, entry) == 0) {
        return kCopyStoppedBeforeFile;
    }
    std::string field;
    InfGetField(entry, 1, field);
    const char diskId = field.empty() ? '\0' : field.front();
    std::string sourcePath = ResolveDirSpec(field);
    // The matches of a wildcard entry that are done with: a failure answered
    // Ignore passes over that one file only, and a Retry does not copy again
    // what was copied already.
    std::unordered_set<std::string> handled;
    for (;;) {
        CopyFailure failure;
        const int e = dest.host.Ok()
                          ? CopyOneFileTo(sourcePath, dest.path, dest.names, &failure, &handled)
                          : (failure = {dest.path, true, {}}, dos::ToNumber(dest.host.error));
        if (e == 0) {
            break;
        }
        const std::string name(PathFileName(sourcePath));
        // A missing file on the disk asks for the disk; a failure on the
        // installed side goes straight to the error report.
        if ((e == kDosFileNotFound || e == kDosPathNotFound) && !failure.target) {
            std::string dir = PathStripName(sourcePath);
            const int answer =
                Ask(callback, CopyEvent::NeedDisk, static_cast<unsigned char>(diskId), dir);
            if (answer == kCopyExit) {
                return e;
            }
            if (answer == kCopyRetry) {
                sourcePath = dir;
                PathAppend(sourcePath, name);
                continue;
            }
        }
        // The disk directory may have changed at a prompt: name the file
        // where it is now looked for.
        sourcePath = ResolveDirSpec(field);
        std::string path = sourcePath;
        if (!failure.path.empty()) {
            path = failure.path;
        } else if (e == kDosWriteFault) {
            path = dest.path;
            PathAppend(path, name);
        }
        const int answer = Tell(callback, CopyEvent::Error, e, path);
        if (answer == kCopyExit) {
            return e;
        }
        if (answer != kCopyRetry) {
            // Ignore, or any other answer: go on without this file, with
            // the entry's other matches.
            if (failure.match.empty()) {
                break;
            }
            handled.insert(failure.match);
        }
    }
    if (Tell(callback, CopyEvent::Progress, 100, entry) == 0) {
        return kCopyStoppedAfterFile;
    }
    return 0;
}

int CopyEngine::CopyFileList(std::string_view source, std::string_view destSpec,
                             const CopyCallback& callback) {
    if (source.empty() || destSpec.empty()) {
        return 0;
    }
    const std::string destination = ResolveDirSpec(destSpec);

    // The list is read straight from the image; a single entry is a list of
    // its own.
    const bool single = source.front() != '#';
    const InfLine first = single ? InfLine() : InfFindSection(image_, source.substr(1));
    std::size_t count = single ? 1 : InfCountLines(first);

    int result = 0;
    if (!dos_.DirectoryExists(destination)) {
        result = dos::ToNumber(dos_.MakeDirectory(destination));
        // Another process (a second installation) may make it between the
        // look and the mkdir: there it is, and it is not this run's.
        if (result != 0 && dos_.DirectoryExists(destination)) {
            result = 0;
        } else if (result != 0) {
            Tell(callback, CopyEvent::Error, result, destination);
        } else if (observer_ != nullptr) {
            observer_->DirectoryMade(destination);
        }
    }

    if (result == 0) {
        // The destination's names are read once, after it has been made.
        dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(destination);
        ListDestination dest{destination, host,
                             DestinationIndex(host.Ok() ? host.value : std::filesystem::path())};

        Tell(callback, CopyEvent::Begin, 0);
        std::string disks(kDiskOrder);
        disks += kOtherDisks;
        for (std::size_t d = 0; d < disks.size() && count > 0 && result == 0; ++d) {
            const char disk = disks[d];
            if (single) {
                if (DiskOf(source) == disk) {
                    --count;
                    result = CopyEntry(0, source, dest, callback);
                }
                continue;
            }
            int position = 0;
            for (InfLine line = first; !line.Empty() && result == 0;
                 line = InfNextLine(line), ++position) {
                if (DiskOf(line.Text()) == disk) {
                    --count;
                    result = CopyEntry(position, line.Text(), dest, callback);
                }
            }
        }
    }
    Tell(callback, CopyEvent::End, result);
    return result;
}

} // namespace corvex::install
