// SPDX-License-Identifier: MIT
#pragma once

// What a path that a program is told to write names, once symbolic links are
// followed: a regular file or nothing yet (written whole with AtomicFile at
// the final path, so the link stays and its target is replaced), a
// directory (not writable as a file), or something else (a device, a pipe, a
// socket: written straight into, since replacing it would destroy it).

#include <filesystem>

namespace corvex::file {

struct WriteTarget {
    enum class Kind { File, Stream, Directory };
    Kind kind = Kind::File;
    // The path at the end of the links (the path itself when it is no link).
    std::filesystem::path path;
    bool exists = false; // for File: a file is there already
    int sysError = 0;    // the path could not be looked at: ELOOP, EACCES, ENOTDIR, ...
};

WriteTarget ResolveWriteTarget(const std::filesystem::path& path);

} // namespace corvex::file
