// SPDX-License-Identifier: MIT
#include "install/copy/replace_file.h"

#include "platform/dos/dos_error.h"
#include "platform/file/atomic_file.h"

#include <cerrno>

namespace corvex::install {

namespace {
constexpr int kWriteFault = dos::ToNumber(dos::DosError::WriteFault);

// A missing directory on the way to the target is "path not found", not the
// "file not found" of a missing source.
int DosErrorOf(int sysError) {
    return sysError == ENOENT ? dos::ToNumber(dos::DosError::PathNotFound)
                              : dos::ToNumber(dos::ErrorFromErrno(sysError));
}
} // namespace

ReplaceOutcome ReplaceFile(InstallSource& source, const std::filesystem::path& target,
                           bool replacing, dos::FileStamp stamp, bool executable,
                           const BeforePlace& beforePlace) {
    file::AtomicFile out;
    if (const int error = out.Open(target, replacing, executable ? 0777 : 0666); error != 0) {
        return {ReplaceFault::Target, DosErrorOf(error)};
    }
    if (beforePlace) {
        out.StartDigest();
    }
    switch (source.CopyTo(out)) {
    case InstallSource::Outcome::Ok:
        break;
    case InstallSource::Outcome::WriteFault:
        return {ReplaceFault::Target, kWriteFault};
    case InstallSource::Outcome::SourceFault:
        return {ReplaceFault::Source, 0};
    }
    // The modification time of the file on the disk, so that a later run
    // compares the disk's file with what it installed.
    const file::AtomicFile::Outcome committed =
        out.Commit(dos::TimeFromStamp(stamp), beforePlace ? std::function<bool()>([&] {
                       return beforePlace(out.BytesWritten(), out.Digest());
                   })
                                                          : std::function<bool()>());
    switch (committed.failure) {
    case file::AtomicFile::Failure::None:
        return {};
    case file::AtomicFile::Failure::Write:
    case file::AtomicFile::Failure::Refused:
        return {ReplaceFault::Target, kWriteFault};
    case file::AtomicFile::Failure::Place:
        return {ReplaceFault::Target, DosErrorOf(committed.sysError)};
    }
    return {};
}

} // namespace corvex::install
