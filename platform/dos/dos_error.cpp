#include "platform/dos/dos_error.h"

#include <cerrno>

namespace corvex::dos {
namespace {

struct ErrnoMapping {
    int err;
    DosError dos;
};

// Host errors grouped by what the user can do about them.
constexpr ErrnoMapping kMappings[] = {
    {ENOENT, DosError::kFileNotFound},
    {ENOTDIR, DosError::kPathNotFound},
    {ENAMETOOLONG, DosError::kPathNotFound},
    {ELOOP, DosError::kPathNotFound},
    {EMFILE, DosError::kTooManyOpenFiles},
    {ENFILE, DosError::kTooManyOpenFiles},
    {EACCES, DosError::kAccessDenied},
    {EPERM, DosError::kAccessDenied},
    {EROFS, DosError::kAccessDenied},
    {EEXIST, DosError::kAccessDenied},
    {ENOTEMPTY, DosError::kAccessDenied},
    {EISDIR, DosError::kAccessDenied},
    {ETXTBSY, DosError::kAccessDenied},
    {EBUSY, DosError::kAccessDenied},
    {ENOMEM, DosError::kInsufficientMemory},
    {ENODEV, DosError::kInvalidDrive},
    {ENXIO, DosError::kInvalidDrive},
    {ENOSPC, DosError::kWriteFault},
    {EDQUOT, DosError::kWriteFault},
    {EFBIG, DosError::kWriteFault},
    {EIO, DosError::kWriteFault},
};

} // namespace

DosError ErrorFromErrno(int err) {
    if (err == 0)
        return DosError::kNone;
    for (const ErrnoMapping& m : kMappings) {
        if (m.err == err)
            return m.dos;
    }
    return DosError::kGeneralFailure;
}

} // namespace corvex::dos
