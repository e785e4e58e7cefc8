#include "install/copy/replace_file.h"

#include "platform/dos/dos_error.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <unistd.h>

namespace corvex::install {

namespace {

constexpr int kWriteFault = dos::ToNumber(dos::DosError::kWriteFault);

// A name in the target's directory that no file has yet: hidden (a leading
// full stop keeps it out of every file search) and marked as ours.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static unsigned serial = 0;
    return target.parent_path() /
           (".corvex-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp");
}

} // namespace

ReplaceOutcome ReplaceFile(lz::SourceFile& source, const std::filesystem::path& target,
                           dos::FileStamp stamp) {
    lz::TargetFile out;
    std::filesystem::path temp;
    lz::Status created = lz::Status::kWriteError;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(target);
        created = out.Create(temp, /*exclusive=*/true);
        if (created == lz::Status::kOk || out.sysError() != EEXIST) {
            break;
        }
    }
    if (created != lz::Status::kOk) {
        return {ReplaceFault::kTarget, dos::ToNumber(dos::ErrorFromErrno(out.sysError()))};
    }

    auto discard = [&](ReplaceOutcome outcome) {
        out.Close();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return outcome;
    };

    const lz::Result copied = lz::Copy(source, out);
    if (copied.status == lz::Status::kWriteError) {
        return discard({ReplaceFault::kTarget, kWriteFault});
    }
    if (!copied.ok()) {
        return discard({ReplaceFault::kSource, 0});
    }
    if (out.Close() != lz::Status::kOk) {
        return discard({ReplaceFault::kTarget, kWriteFault});
    }
    dos::WriteFileStamp(temp, stamp);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        return discard({ReplaceFault::kTarget, dos::ToNumber(dos::ErrorFromErrno(error))});
    }
    return {};
}

} // namespace corvex::install
