// SPDX-License-Identifier: MIT
#pragma once

// Starting another program, as the installer starts Program Manager when it
// does not answer.
//
// A program named without a '/' is looked for in the starting program's own
// directory first, then in each directory of the search path (PATH; empty
// elements, which would mean the current directory, are passed over), taking
// the first regular, executable file whose name matches without letter case (an
// exact match wins within one directory). A name with a '/' is used as it is.
// The program is started detached, in a session of its own, with the
// arguments as a list and never through a shell; it survives its starter and
// leaves no zombie behind. It holds none of the starter's descriptors: its
// standard input, output and error are /dev/null and nothing else is
// inherited, so a starter whose output is read through a pipe ends the pipe
// when it exits itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::process {

// Result codes below kExecStarted are the DOS error numbers of the failure.
enum ExecCode : int {
    kExecFailed = 0,       // could not be started for another reason
    kExecNotFound = 2,     // no such program
    kExecPathNotFound = 3, // a directory of the given path does not exist
    kExecAccessDenied = 5, // found, but not an executable file
    kExecNoMemory = 8,     // the system had no resources for another process
    kExecBadFormat = 11,   // the file is not a program the system can run
    kExecStarted = 33,     // the program runs
};

struct ExecResult {
    int code = kExecFailed;
    long long pid = 0; // the started process when code is kExecStarted
    bool Started() const { return code >= 32; }
};

// Where a program named without a path is looked for.
struct ProgramSearch {
    std::filesystem::path ownDir; // looked in first; skipped when empty
    std::string searchPath;       // then these directories, separated by ':'

    // The directory of the running executable and the PATH of the environment.
    static ProgramSearch ForThisProcess();
};

// The file that WinExec would start for program, or nothing when none fits.
std::optional<std::filesystem::path> FindProgram(std::string_view program,
                                                 const ProgramSearch& search);

// Starts program with args and returns once it runs (or could not be started).
// The program gets the file found as its argv[0], then args, and the
// environment and current directory of the starter.
ExecResult WinExec(std::string_view program, const std::vector<std::string>& args = {},
                   const ProgramSearch& search = ProgramSearch::ForThisProcess());

} // namespace corvex::process
