// SPDX-License-Identifier: MIT
// szdd: SZDD compression and expansion for packagers.
//
//   szdd compress IN OUT   writes IN compressed; the header records the last
//                          character of IN's name, which OUT's name is
//                          expected to replace by '_'
//   szdd expand IN OUT     writes IN expanded (a file that is not SZDD data is
//                          copied unchanged)
//
// OUT "-" is standard output. A file OUT is written under no name (or a hidden
// one) beside it and put in its place only when complete, so a failure leaves
// any earlier OUT as it was; through a symbolic link, the file it names is
// written so. A device, pipe or socket OUT is written straight into, never
// replaced. Exit status 0 on success; otherwise one line on
// standard error and status 1 (2 for a usage error).

#include "platform/file/atomic_file.h"
#include "platform/file/write_target.h"
#include "platform/lz/lz.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lz = corvex::lz;
namespace fs = std::filesystem;
namespace file = corvex::file;

namespace {

int Fail(std::string_view name, std::string_view what) {
    std::fprintf(stderr, "szdd: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(what.size()), what.data());
    return 1;
}

int Fail(std::string_view name, lz::Status status, int sysError) {
    return Fail(name, sysError != 0 ? std::strerror(sysError) : lz::StatusText(status));
}

// The output: standard output; a device, pipe or socket (also through a
// symbolic link), written straight into; or a regular file (or none yet),
// written whole under no name and put in place of the file only by Commit,
// so that a failure leaves an earlier file as it was. A link to a regular
// file stays a link: the file it names is the one replaced.
class Output {
  public:
    explicit Output(std::string name) : name_(std::move(name)) {}

    bool Open() {
        if (name_ == "-") {
            stream_.emplace(STDOUT_FILENO, false);
            return true;
        }
        const file::WriteTarget target = file::ResolveWriteTarget(name_);
        if (target.sysError != 0) {
            Fail(name_, std::strerror(target.sysError));
            return false;
        }
        switch (target.kind) {
        case file::WriteTarget::Kind::Directory:
            Fail(name_, std::strerror(EISDIR));
            return false;
        case file::WriteTarget::Kind::Stream: {
            const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                Fail(name_, std::strerror(errno));
                return false;
            }
            stream_.emplace(fd, true);
            return true;
        }
        case file::WriteTarget::Kind::File:
            break;
        }
        if (const int error = file_.Open(target.path, target.exists); error != 0) {
            Fail(name_, std::strerror(error));
            return false;
        }
        return true;
    }
    lz::Sink& Sink() { return stream_ ? static_cast<lz::Sink&>(*stream_) : file_; }

    // Finishes the output; 0 or the failure status.
    int Commit() {
        if (stream_) {
            const int error = stream_->Finish();
            return error == 0 ? 0 : Fail(name_, std::strerror(error));
        }
        const file::AtomicFile::Outcome committed = file_.Commit();
        return committed.failure == file::AtomicFile::Failure::None
                   ? 0
                   : Fail(name_, std::strerror(committed.sysError));
    }

  private:
    std::string name_;
    std::optional<file::FileWriter> stream_;
    file::AtomicFile file_;
};

// An open file descriptor, closed when it goes.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Copies a pipe or device into an unnamed temporary file and gives that file
// (read from its start) and its length, so compressing it streams from a file
// of known length as for a regular input. Refuses an input too large to
// compress once it passes the limit.
lz::Result Spool(lz::Source& input, std::optional<UniqueFd>& spooled, std::uint64_t& length) {
    const char* dir = std::getenv("TMPDIR");
    const int fd =
        ::open(dir != nullptr && *dir != '\0' ? dir : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {lz::Status::WriteError, 0, errno};
    }
    spooled.emplace(fd);
    std::vector<std::uint8_t> block(1 << 16);
    length = 0;
    for (;;) {
        const std::ptrdiff_t n = input.Read(block.data(), block.size());
        if (n < 0) {
            return {lz::Status::ReadError, 0, input.SysError()};
        }
        if (n == 0) {
            break;
        }
        length += static_cast<std::uint64_t>(n);
        if (length > lz::kMaxCompressInput) {
            return {lz::Status::TooLarge, 0, 0};
        }
        for (std::ptrdiff_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, block.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w <= 0) {
                return {lz::Status::WriteError, 0, w < 0 ? errno : ENOSPC};
            }
            done += w;
        }
    }
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return {lz::Status::ReadError, 0, errno};
    }
    return {};
}

// Compresses IN while reading it, so memory stays about a megabyte whatever
// its size: the header's length comes from the file's size, and a file that
// changes size meanwhile fails rather than give a false image.
// True when OUT names the very file IN names (also through a link or another
// name); standard output never does.
bool SameFile(const std::string& in, const std::string& out) {
    struct stat a {};
    struct stat b {};
    return out != "-" && ::stat(in.c_str(), &a) == 0 && ::stat(out.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int Compress(const std::string& in, const std::string& out) {
    const UniqueFd inputFd(::open(in.c_str(), O_RDONLY | O_CLOEXEC));
    if (inputFd.get() < 0) {
        return Fail(in, lz::Status::ReadError, errno);
    }
    struct stat st {};
    if (::fstat(inputFd.get(), &st) != 0) {
        return Fail(in, lz::Status::ReadError, errno);
    }
    lz::DescriptorSource input(inputFd.get());
    std::optional<UniqueFd> spooledFd;
    std::optional<lz::DescriptorSource> spooled;
    lz::Source* source = &input;
    std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    if (!S_ISREG(st.st_mode)) {
        lz::Result copied = Spool(input, spooledFd, length);
        if (copied.status == lz::Status::WriteError) {
            return Fail("temporary file", copied.status, copied.sysError);
        }
        if (!copied.Ok()) {
            return Fail(in, copied.status, copied.sysError);
        }
        source = &spooled.emplace(spooledFd->get());
    }
    if (length > lz::kMaxCompressInput) {
        return Fail(in, lz::Status::TooLarge, 0);
    }
    std::string base = fs::path(in).filename().string();
    char missing = base.empty() ? '\0' : base.back();
    Output output(out);
    if (!output.Open()) {
        return 1;
    }
    lz::Result r = lz::CompressSzdd(*source, length, missing, output.Sink());
    if (r.status == lz::Status::ReadError) {
        return r.sysError != 0 ? Fail(in, r.status, r.sysError)
                               : Fail(in, "changed size while it was read");
    }
    if (!r.Ok()) {
        return Fail(out, r.status, r.sysError);
    }
    return output.Commit();
}

int Expand(const std::string& in, const std::string& out) {
    lz::SourceFile source;
    if (source.Open(in) != lz::Status::Ok) {
        return Fail(in, lz::Status::ReadError, source.SysError());
    }
    Output output(out);
    if (!output.Open()) {
        return 1;
    }
    lz::Result r = lz::Copy(source, output.Sink());
    if (r.status == lz::Status::WriteError) {
        return Fail(out, r.status, r.sysError);
    }
    if (r.status == lz::Status::Corrupt) {
        return Fail(in, lz::StatusText(r.status));
    }
    if (!r.Ok()) {
        return Fail(in, r.status, r.sysError);
    }
    return output.Commit();
}

constexpr const char* kUsage =
    "Usage: szdd compress IN OUT | szdd expand IN OUT  (OUT - for standard output)\n";

constexpr const char* kHelp =
    "Usage: szdd [--] compress IN OUT\n"
    "       szdd [--] expand IN OUT\n"
    "       szdd -h | --help | --version\n"
    "\n"
    "Compresses IN into the SZDD format of the installer's disks, or expands an\n"
    "SZDD file (any other file is copied unchanged). OUT - is standard output; a\n"
    "file OUT is replaced only once it is complete.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "  --          end the options: IN and OUT may then start with a dash\n"
    "\n"
    "Exit status: 0 on success, 1 on a failure (said on standard error), 2 for\n"
    "a usage error.\n";

// Prints `text` on standard output: 0, or 1 with the reason when it could not
// be written.
int Print(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "szdd: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

// The options are read by hand: szdd links no toolkit, and its line is a
// command and two names, of which "-" (standard output) is one.
int main(int argc, char** argv) {
    std::vector<const char*> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            words.push_back(argv[i]);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            return Print(kHelp);
        } else if (arg == "--version") {
            return Print("szdd (Corvex) " CORVEX_VERSION "\n");
        } else {
            const std::string quoted(arg.substr(0, 64));
            std::fprintf(stderr, "szdd: unknown option '%s%s'\n%s", quoted.c_str(),
                         arg.size() > 64 ? "..." : "", kUsage);
            return 2;
        }
    }
    if (words.size() != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string_view command = words[0];
    if ((command == "compress" || command == "expand") && SameFile(words[1], words[2])) {
        // The output would replace its own input once written.
        return Fail(words[2], "is the input file itself");
    }
    try {
        if (command == "compress") {
            return Compress(words[1], words[2]);
        }
        if (command == "expand") {
            return Expand(words[1], words[2]);
        }
    } catch (const std::bad_alloc&) {
        return Fail(words[1], "not enough memory");
    }
    std::fprintf(stderr, "szdd: unknown command '%s' (compress or expand)\n", words[0]);
    return 2;
}
