// SPDX-License-Identifier: MIT
#include "platform/process/win_exec.h"

#include "platform/dos/ascii.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

extern char** environ;

namespace corvex::process {
namespace {

namespace fs = std::filesystem;

bool IsExecutableFile(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

// The program in dir: the exact name, else the first name in sorted order that
// matches without letter case.
std::optional<fs::path> FindIn(const fs::path& dir, std::string_view program) {
    fs::path exact = dir / std::string(program);
    if (IsExecutableFile(exact))
        return exact;
    std::error_code ec;
    std::vector<fs::path> matches;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (dos::EqualIgnoringCase(entry.path().filename().string(), program) &&
            IsExecutableFile(entry.path()))
            matches.push_back(entry.path());
    }
    if (matches.empty())
        return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

int CodeForErrno(int err) {
    switch (err) {
    case ENOENT:
        return kExecNotFound;
    case ENOTDIR:
    case ELOOP:
        return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kExecAccessDenied;
    case ENOMEM:
    case EAGAIN:
        return kExecNoMemory;
    case ENOEXEC:
    case ELIBBAD:
    case ETXTBSY:
        return kExecBadFormat;
    default:
        return kExecFailed;
    }
}

// What a path given with a '/' is, when it is not a program that can start.
int CodeForPath(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0)
        return kExecAccessDenied; // there, but a directory or not executable
    if (errno != ENOENT)
        return CodeForErrno(errno);
    fs::path parent = file.parent_path();
    std::error_code ec;
    return (parent.empty() || fs::is_directory(parent, ec)) ? kExecNotFound : kExecPathNotFound;
}

// Sent through the pipe from the two forked processes to the starter.
struct Report {
    int kind; // kStartedPid or kFailed
    int err;
    long long pid;
};
constexpr int kStartedPid = 1;
constexpr int kFailed = 2;

void SendReport(int fd, int kind, int err, long long pid) {
    Report r{kind, err, pid};
    // One write below PIPE_BUF is atomic; a failure has nowhere to go.
    [[maybe_unused]] ssize_t n = ::write(fd, &r, sizeof r);
}

// Gives the program being started nothing of its starter's descriptors: the
// standard streams read and write /dev/null, and every other descriptor closes
// on exec (the report pipe stays open until then). A starter whose output is
// a pipe, as in r=$(progman --execute ...), so sees the end of it when it
// exits itself, not when the started program does. Async-signal-safe.
bool DetachDescriptors() {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0)
        return false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (null != fd && ::dup2(null, fd) < 0)
            return false;
    }
    if (null > 2)
        ::close(null);
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return true;
    // Kernels before 5.11 lack the flag: mark each descriptor that can exist.
    struct rlimit limit {};
    rlim_t count = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        count = limit.rlim_cur;
    for (rlim_t fd = 3; fd < count; ++fd) {
        const int flags = ::fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    return true;
}

// Starts file with argv in a new session through an intermediate process that
// exits at once, so the program is nobody's child here and leaves no zombie.
// Between fork and exec only async-signal-safe calls are made. The pipe closes
// on exec, so reading it to the end waits exactly until the program runs.
ExecResult SpawnDetached(const fs::path& file, const std::vector<std::string>& argStrings) {
    std::vector<char*> argv;
    argv.reserve(argStrings.size() + 1);
    for (const auto& a : argStrings)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string path = file.string();

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {CodeForErrno(errno), 0};
    pid_t middle = ::fork();
    if (middle < 0) {
        int err = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return {CodeForErrno(err), 0};
    }
    if (middle == 0) {
        ::close(fds[0]);
        ::setsid();
        pid_t program = ::fork();
        if (program == 0) {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // A starter without standard streams got the pipe among 0 to 2,
            // where /dev/null is about to go: the report moves above them.
            int report = fds[1];
            if (report <= 2)
                report = ::fcntl(fds[1], F_DUPFD_CLOEXEC, 3);
            if (report < 0 || !DetachDescriptors()) {
                SendReport(report < 0 ? fds[1] : report, kFailed, errno, 0);
                ::_exit(127);
            }
            ::execve(path.c_str(), argv.data(), environ);
            SendReport(report, kFailed, errno, 0);
            ::_exit(127);
        }
        if (program < 0)
            SendReport(fds[1], kFailed, errno, 0);
        else
            SendReport(fds[1], kStartedPid, 0, program);
        ::_exit(0);
    }
    ::close(fds[1]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }

    ExecResult result{kExecFailed, 0};
    bool failed = false;
    Report r{};
    for (;;) {
        ssize_t n = ::read(fds[0], &r, sizeof r);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != static_cast<ssize_t>(sizeof r))
            break;
        if (r.kind == kStartedPid)
            result.pid = r.pid;
        if (r.kind == kFailed) {
            failed = true;
            result.code = CodeForErrno(r.err);
        }
    }
    ::close(fds[0]);
    if (!failed && result.pid > 0)
        result.code = kExecStarted;
    if (!result.Started())
        result.pid = 0;
    return result;
}

} // namespace

ProgramSearch ProgramSearch::ForThisProcess() {
    ProgramSearch search;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        search.ownDir = exe.parent_path();
    const char* path = std::getenv("PATH");
    search.searchPath = path ? path : "/usr/local/bin:/usr/bin:/bin";
    return search;
}

std::optional<fs::path> FindProgram(std::string_view program, const ProgramSearch& search) {
    if (program.empty() || program.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (program.find('/') != std::string_view::npos) {
        fs::path file{std::string(program)};
        return IsExecutableFile(file) ? std::optional(file) : std::nullopt;
    }
    if (!search.ownDir.empty()) {
        if (auto found = FindIn(search.ownDir, program))
            return found;
    }
    // Empty elements of the search path are passed over: they would stand for
    // the current directory, which is not a place programs are taken from.
    std::string_view rest = search.searchPath;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = (colon == std::string_view::npos) ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty())
            continue;
        if (auto found = FindIn(fs::path(std::string(dir)), program))
            return found;
    }
    return std::nullopt;
}

ExecResult WinExec(std::string_view program, const std::vector<std::string>& args,
                   const ProgramSearch& search) {
    auto file = FindProgram(program, search);
    if (!file) {
        if (program.find('/') != std::string_view::npos &&
            program.find('\0') == std::string_view::npos)
            return {CodeForPath(fs::path(std::string(program))), 0};
        return {kExecNotFound, 0};
    }
    std::vector<std::string> argv;
    argv.reserve(args.size() + 1);
    argv.push_back(file->string());
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnDetached(*file, argv);
}

} // namespace corvex::process
