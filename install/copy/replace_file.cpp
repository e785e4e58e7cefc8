#include "install/copy/replace_file.h"

#include "install/copy/pending_file.h"
#include "platform/dos/dos_error.h"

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

ReplaceOutcome ReplaceFile(lz::SourceFile& source, const std::filesystem::path& target,
                           bool replacing, dos::FileStamp stamp, bool executable) {
    PendingFile out;
    if (const int error = out.Open(target, replacing, executable ? 0777 : 0666); error != 0) {
        return {ReplaceFault::kTarget, DosErrorOf(error)};
    }
    const lz::Result copied = lz::Copy(source, out);
    if (copied.status == lz::Status::kWriteError) {
        return {ReplaceFault::kTarget, kWriteFault};
    }
    if (!copied.ok()) {
        return {ReplaceFault::kSource, 0};
    }
    const PendingFile::Outcome published = out.Publish(stamp);
    switch (published.failure) {
    case PendingFile::Failure::kNone:
        return {};
    case PendingFile::Failure::kWrite:
        return {ReplaceFault::kTarget, kWriteFault};
    case PendingFile::Failure::kPlace:
        return {ReplaceFault::kTarget, DosErrorOf(published.sysError)};
    }
    return {};
}

} // namespace corvex::install
