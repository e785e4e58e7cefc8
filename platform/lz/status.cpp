// SPDX-License-Identifier: MIT
#include "platform/lz/status.h"

namespace corvex::lz {

// Maps a status to a string literal, which the caller must not free. The switch has no default, so
// a value outside the enumerators reaches the last return.
const char* StatusText(Status status) {
    switch (status) {
    case Status::Ok:
        return "success";
    case Status::ReadError:
        return "cannot read the source";
    case Status::Corrupt:
        return "compressed data is truncated or corrupt";
    case Status::WriteError:
        return "cannot write the target";
    case Status::TooLarge:
        return "input of 2 GiB or more cannot be compressed";
    }
    return "unknown error";
}

} // namespace corvex::lz
