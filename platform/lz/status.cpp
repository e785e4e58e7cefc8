#include "platform/lz/status.h"

namespace corvex::lz {

const char* StatusText(Status status) {
    switch (status) {
    case Status::kOk:
        return "success";
    case Status::kReadError:
        return "cannot read the source";
    case Status::kCorrupt:
        return "compressed data is truncated or corrupt";
    case Status::kWriteError:
        return "cannot write the target";
    case Status::kTooLarge:
        return "input of 2 GiB or more cannot be compressed";
    }
    return "unknown error";
}

} // namespace corvex::lz
