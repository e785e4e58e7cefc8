// SPDX-License-Identifier: MIT
#pragma once

// The one set of outcomes of the LZ layer. Every call that reads, expands,
// compresses or writes reports one of these, so a caller can tell a source it
// could not read from a source whose compressed data is damaged, and both from
// a target that refused the bytes (the installer reports the last as a write
// fault with the target's name, the others with the source's name).

#include <cstdint>

namespace corvex::lz {

enum class Status : int {
    Ok = 0,
    ReadError,  // the source could not be opened or read (sysError says why)
    Corrupt,    // compressed data truncated, or shorter than its header declares
    WriteError, // the sink refused bytes: disk full, I/O error, injected failure
    TooLarge,   // compression refused: input of 2 GiB or more
};

// A short English description of a status, for one-line messages
// ("compressed data is truncated or corrupt").
const char* StatusText(Status status);

// Outcome of a copy, expansion or compression.
struct Result {
    Status status = Status::Ok;
    std::uint64_t written = 0; // bytes the sink accepted in successful writes
    int sysError = 0;          // errno of the failed read or write, 0 when none applies

    bool Ok() const { return status == Status::Ok; }
};

} // namespace corvex::lz
