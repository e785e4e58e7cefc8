#include "install/copy/replace_file.h"

#include "platform/dos/dos_error.h"
#include "platform/file/atomic_file.h"

#include <cerrno>

namespace corvex::install {

namespace {
constexpr int kWriteFault = dos::ToNumber(dos::DosError::kWriteFault);

// A missing directory on the way to the target is "path not found", not the
// "file not found" of a missing source.
int DosErrorOf(int sysError) {
    return sysError == ENOENT ? dos::ToNumber(dos::DosError::kPathNotFound)
                              : dos::ToNumber(dos::ErrorFromErrno(sysError));
}
} // namespace

ReplaceOutcome ReplaceFile(InstallSource& source, const std::filesystem::path& target,
                           bool replacing, dos::FileStamp stamp, bool executable) {
    file::AtomicFile out;
    if (const int error = out.Open(target, replacing, executable ? 0777 : 0666); error != 0) {
        return {ReplaceFault::kTarget, DosErrorOf(error)};
    }
    switch (source.CopyTo(out)) {
    case InstallSource::Outcome::kOk:
        break;
    case InstallSource::Outcome::kWriteFault:
        return {ReplaceFault::kTarget, kWriteFault};
    case InstallSource::Outcome::kSourceFault:
        return {ReplaceFault::kSource, 0};
    }
    // The modification time of the file on the disk, so that a later run
    // compares the disk's file with what it installed.
    const file::AtomicFile::Outcome committed = out.Commit(dos::TimeFromStamp(stamp));
    switch (committed.failure) {
    case file::AtomicFile::Failure::kNone:
        return {};
    case file::AtomicFile::Failure::kWrite:
        return {ReplaceFault::kTarget, kWriteFault};
    case file::AtomicFile::Failure::kPlace:
        return {ReplaceFault::kTarget, DosErrorOf(committed.sysError)};
    }
    return {};
}

} // namespace corvex::install
