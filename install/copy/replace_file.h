// SPDX-License-Identifier: MIT
#pragma once

// Writing one installed file so that nothing is lost or half-written.

#include "install/copy/install_source.h"
#include "platform/dos/file_stamp.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace corvex::install {

enum class ReplaceFault {
    None,
    Source, // the source could not be read or its compressed data is corrupt
    Target, // the new file could not be created, written or put in place
};

struct ReplaceOutcome {
    ReplaceFault fault = ReplaceFault::None;
    int dosError = 0; // for Target: 29 for a failed write, else the error of the failing call
};

// Copies source (expanding compressed data) into a new file that takes
// target's place only when complete (see file::AtomicFile), with the date and
// time of stamp. On any failure the new file is removed and an existing
// target is left as it was.
// replacing: target exists (as far as the caller knows; a target that
// appears meanwhile is replaced all the same).
// executable: the source is a program, so the installed file may be run too.
// beforePlace, when given, is told the new file's size and digest (see
// file::FileWriter::Digest) once it is complete and before it takes the
// target's place; false leaves the target as it was and fails the copy as a
// write fault.
using BeforePlace = std::function<bool(std::uintmax_t size, std::uint64_t digest)>;
ReplaceOutcome ReplaceFile(InstallSource& source, const std::filesystem::path& target,
                           bool replacing, dos::FileStamp stamp, bool executable = false,
                           const BeforePlace& beforePlace = {});

} // namespace corvex::install
