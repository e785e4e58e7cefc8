// SPDX-License-Identifier: MIT
#include "platform/dos/dos_error.h"

#include <cerrno>

namespace corvex::dos {
namespace {

// Turns the errno of a failed host call into a DOS error number by searching a constant table;
// supporting another errno means adding a row.
struct ErrnoMapping {
    int err;
    DosError dos;
};

// Host errors grouped by what the user can do about them.
constexpr ErrnoMapping kMappings[] = {
    {ENOENT, DosError::FileNotFound},
    {ENOTDIR, DosError::PathNotFound},
    {ENAMETOOLONG, DosError::PathNotFound},
    {ELOOP, DosError::PathNotFound},
    {EMFILE, DosError::TooManyOpenFiles},
    {ENFILE, DosError::TooManyOpenFiles},
    {EACCES, DosError::AccessDenied},
    {EPERM, DosError::AccessDenied},
    {EROFS, DosError::AccessDenied},
    {EEXIST, DosError::AccessDenied},
    {ENOTEMPTY, DosError::AccessDenied},
    {EISDIR, DosError::AccessDenied},
    {ETXTBSY, DosError::AccessDenied},
    {EBUSY, DosError::AccessDenied},
    {ENOMEM, DosError::InsufficientMemory},
    {ENODEV, DosError::InvalidDrive},
    {ENXIO, DosError::InvalidDrive},
    {ENOSPC, DosError::WriteFault},
    {EDQUOT, DosError::WriteFault},
    {EFBIG, DosError::WriteFault},
    {EIO, DosError::WriteFault},
};

} // namespace

DosError ErrorFromErrno(int err) {
    // Without this check 0 would match no row and success would be reported as GeneralFailure.
    if (err == 0)
        return DosError::None;
    // EROFS, for example, finds its row and gives AccessDenied (5), while EPIPE has none and falls
    // through to GeneralFailure (31).
    for (const ErrnoMapping& m : kMappings) {
        if (m.err == err)
            return m.dos;
    }
    return DosError::GeneralFailure;
}

} // namespace corvex::dos
