// SPDX-License-Identifier: MIT
#pragma once

// Runs a program as a child process for the setup program's tests: its
// arguments, environment and working directory given, standard input empty,
// standard output and error collected.

#include "tests/drain_pipes.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace corvex::install::testing {

struct ProgramResult {
    int status = -1; // the exit status; -1 when it ended by a signal
    int signal = 0;  // the signal that ended it
    std::string out;
    std::string err;
    // The lines of err that start with prefix.
    std::vector<std::string> Lines(const std::string& prefix = "install: ") const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < err.size()) {
            std::size_t end = err.find('\n', start);
            if (end == std::string::npos)
                end = err.size();
            const std::string line = err.substr(start, end - start);
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
};

// The environment of this process with `set` set and `unset` removed.
inline std::vector<std::string> Environment(const std::map<std::string, std::string>& set,
                                            const std::vector<std::string>& unset = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = set.count(name) > 0;
        for (const std::string& u : unset)
            drop = drop || u == name;
        if (!drop)
            env.push_back(entry);
    }
    for (const auto& [name, value] : set)
        env.push_back(name + "=" + value);
    return env;
}

// Waits until the process pid is blocked writing to its standard error, as
// /proc/PID/syscall shows it (the write call, file descriptor 2). False when
// that cannot be seen, or the process ends first.
inline bool WaitUntilWritingToStandardError(pid_t pid) {
    const std::string file = "/proc/" + std::to_string(pid) + "/syscall";
    for (int i = 0; i < 3000; ++i) {
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            char line[256] = {};
            const bool read = std::fgets(line, sizeof line, f) != nullptr;
            std::fclose(f);
            if (!read)
                return false;
            // "1 0x2 ..." on x86-64, "64 0x2 ..." on arm64.
            if (std::strncmp(line, "1 0x2 ", 6) == 0 || std::strncmp(line, "64 0x2 ", 7) == 0)
                return true;
        } else {
            return false;
        }
        usleep(10000);
    }
    return false;
}

// Runs program, started by the name argv0 (its path when null). Before it
// starts, the error pipe can be filled (so that the child's first write
// blocks until the pipe is read); whileRunning runs once the child has
// started, before the pipes are read.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& env, const std::string& dir,
                                bool fillErrorPipe = false,
                                const std::function<void(pid_t)>& whileRunning = {},
                                const char* argv0 = nullptr) {
    ProgramResult result;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    if (fillErrorPipe) {
        fcntl(err[1], F_SETFL, fcntl(err[1], F_GETFL) | O_NONBLOCK);
        const std::string block(4096, '#');
        while (write(err[1], block.data(), block.size()) > 0) {
        }
        const std::string one(1, '#');
        while (write(err[1], one.data(), 1) > 0) {
        }
        fcntl(err[1], F_SETFL, fcntl(err[1], F_GETFL) & ~O_NONBLOCK);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> argStore = {argv0 ? argv0 : program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }
    if (whileRunning)
        whileRunning(pid);
    corvex::testing::DrainPipes(out[0], err[0], result.out, result.err, -1);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    if (fillErrorPipe) {
        const std::size_t filler = result.err.find_first_not_of('#');
        result.err.erase(0, filler == std::string::npos ? result.err.size() : filler);
    }
    return result;
}

} // namespace corvex::install::testing
