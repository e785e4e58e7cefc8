// szdd: SZDD compression and expansion for packagers.
//
//   szdd compress IN OUT   writes IN compressed; the header records the last
//                          character of IN's name, which OUT's name is
//                          expected to replace by '_'
//   szdd expand IN OUT     writes IN expanded (a file that is not SZDD data is
//                          copied unchanged)
//
// OUT "-" is standard output. A file OUT is written under a temporary name
// beside it and renamed over it only when complete, so a failure leaves any
// earlier OUT as it was. Exit status 0 on success; otherwise one line on
// standard error and status 1 (2 for a usage error).

#include "platform/lz/lz.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lz = corvex::lz;
namespace fs = std::filesystem;

namespace {

class StdoutSink final : public lz::Sink {
  public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        while (size > 0) {
            ssize_t n = ::write(STDOUT_FILENO, data, size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    int sysError() const override { return error_; }

  private:
    int error_ = 0;
};

int Fail(std::string_view name, std::string_view what) {
    std::fprintf(stderr, "szdd: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(what.size()), what.data());
    return 1;
}

int Fail(std::string_view name, lz::Status status, int sysError) {
    return Fail(name, sysError != 0 ? std::strerror(sysError) : lz::StatusText(status));
}

// The output: standard output, or a temporary file beside OUT until Commit.
class Output {
  public:
    explicit Output(std::string name) : name_(std::move(name)) {}
    ~Output() {
        if (!temp_.empty()) {
            file_.Close();
            std::error_code ec;
            fs::remove(temp_, ec);
        }
    }

    bool Open() {
        if (name_ == "-") {
            return true;
        }
        fs::path out(name_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path temp = out;
            temp += ".szdd-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            if (file_.Create(temp, true) == lz::Status::kOk) {
                temp_ = temp;
                return true;
            }
            if (file_.sysError() != EEXIST) {
                break;
            }
        }
        Fail(name_, lz::Status::kWriteError, file_.sysError());
        return false;
    }
    lz::Sink& sink() { return name_ == "-" ? static_cast<lz::Sink&>(stdout_) : file_; }

    // Closes and renames the temporary file over OUT; 0 or the failure status.
    int Commit() {
        if (name_ == "-") {
            return 0;
        }
        if (file_.Close() != lz::Status::kOk) {
            return Fail(name_, lz::Status::kWriteError, file_.sysError());
        }
        std::error_code ec;
        fs::rename(temp_, name_, ec);
        if (ec) {
            return Fail(name_, ec.message());
        }
        temp_.clear();
        return 0;
    }

  private:
    std::string name_;
    fs::path temp_;
    lz::TargetFile file_;
    StdoutSink stdout_;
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
