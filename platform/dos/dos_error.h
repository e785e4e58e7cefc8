#pragma once

// The one set of error codes of the DOS layer: the DOS error numbers the
// installer shows to the user ("Path not found; unable to copy file"), so a
// caller can hand a value straight to its error report.

#include <cstdint>

namespace corvex::dos {

enum class DosError : int {
    kNone = 0,
    kFileNotFound = 2,       // the last component of a path does not exist
    kPathNotFound = 3,       // a directory on the way does not exist, or the path is malformed
    kTooManyOpenFiles = 4,   // EMFILE, ENFILE
    kAccessDenied = 5,       // permissions, read-only filesystems, an existing directory
    kInsufficientMemory = 8, // ENOMEM
    kInvalidDrive = 15,      // a drive letter that the drive map does not hold
    kWriteFault = 29,        // a write that did not reach the disk: full, quota, I/O error
    kGeneralFailure = 31,    // any other host error
};

// The number as the installer's reports show it ("DOS Error #31").
constexpr int ToNumber(DosError error) {
    return static_cast<int>(error);
}

// The DOS error for a failed host call. ENOENT gives kFileNotFound; callers
// that know a directory is missing (rather than the file) say kPathNotFound
// themselves. errno 0 gives kNone; an errno without a DOS equivalent gives
// kGeneralFailure.
DosError ErrorFromErrno(int err);

// A value or the reason there is none.
template <class T>
struct DosResult {
    T value{};
    DosError error = DosError::kNone;

    bool ok() const { return error == DosError::kNone; }
};

} // namespace corvex::dos
