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
        case file::WriteTarget::Kind::kDirectory:
            Fail(name_, std::strerror(EISDIR));
            return false;
        case file::WriteTarget::Kind::kStream: {
            const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                Fail(name_, std::strerror(errno));
                return false;
            }
            stream_.emplace(fd, true);
            return true;
        }
        case file::WriteTarget::Kind::kFile:
            break;
        }
        if (const int error = file_.Open(target.path, target.exists); error != 0) {
            Fail(name_, std::strerror(error));
            return false;
        }
        return true;
    }
    lz::Sink& sink() { return stream_ ? static_cast<lz::Sink&>(*stream_) : file_; }

    // Finishes the output; 0 or the failure status.
    int Commit() {
        if (stream_) {
            const int error = stream_->Finish();
            return error == 0 ? 0 : Fail(name_, std::strerror(error));
        }
        const file::AtomicFile::Outcome committed = file_.Commit();
        return committed.failure == file::AtomicFile::Failure::kNone
                   ? 0
                   : Fail(name_, std::strerror(committed.sysError));
    }

  private:
    std::string name_;
    std::optional<file::FileWriter> stream_;
    file::AtomicFile file_;
};

// Reads a whole file, refusing before reading one that is too large to compress.
lz::Result ReadInput(const std::string& name, std::vector<std::uint8_t>& data) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {lz::Status::kReadError, 0, errno};
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > lz::kMaxCompressInput) {
        ::close(fd);
        return {lz::Status::kTooLarge, 0, 0};
    }
    constexpr std::size_t kBlock = 1 << 20;
    for (;;) {
        std::size_t have = data.size();
        data.resize(have + kBlock);
        ssize_t n = ::read(fd, data.data() + have, kBlock);
        if (n < 0 && errno == EINTR) {
            data.resize(have);
            continue;
        }
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return {lz::Status::kReadError, 0, error};
        }
        data.resize(have + static_cast<std::size_t>(n));
        if (data.size() > lz::kMaxCompressInput) {
            ::close(fd);
            return {lz::Status::kTooLarge, 0, 0};
        }
        if (n == 0) {
            break;
        }
    }
    ::close(fd);
    return {};
}

int Compress(const std::string& in, const std::string& out) {
    std::vector<std::uint8_t> data;
    lz::Result read = ReadInput(in, data);
    if (!read.ok()) {
        return Fail(in, read.status, read.sysError);
    }
    std::string base = fs::path(in).filename().string();
    char missing = base.empty() ? '\0' : base.back();
    Output output(out);
    if (!output.Open()) {
        return 1;
    }
    lz::Result r = lz::CompressSzdd(data, missing, output.sink());
    if (!r.ok()) {
        return Fail(out, r.status, r.sysError);
    }
    return output.Commit();
}

int Expand(const std::string& in, const std::string& out) {
    lz::SourceFile source;
    if (source.Open(in) != lz::Status::kOk) {
        return Fail(in, lz::Status::kReadError, source.sysError());
    }
    Output output(out);
    if (!output.Open()) {
        return 1;
    }
    lz::Result r = lz::Copy(source, output.sink());
    if (r.status == lz::Status::kWriteError) {
        return Fail(out, r.status, r.sysError);
    }
    if (r.status == lz::Status::kCorrupt) {
        return Fail(in, lz::StatusText(r.status));
    }
    if (!r.ok()) {
        return Fail(in, r.status, r.sysError);
    }
    return output.Commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs(
            "usage: szdd compress IN OUT | szdd expand IN OUT  (OUT - for standard output)\n",
            stderr);
        return 2;
    }
    std::string_view command = argv[1];
    try {
        if (command == "compress") {
            return Compress(argv[2], argv[3]);
        }
        if (command == "expand") {
            return Expand(argv[2], argv[3]);
        }
    } catch (const std::bad_alloc&) {
        return Fail(argv[2], "not enough memory");
    }
    std::fprintf(stderr, "szdd: unknown command '%s' (compress or expand)\n", argv[1]);
    return 2;
}
