// SPDX-License-Identifier: MIT
#include "install/record/install_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace corvex::install {

namespace {

// Writes all of text at fd's end; false with errno set when it could not.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// True when the open file starts with the signature of a record.
bool StartsAsRecord(int fd) {
    std::string head(kInstallRecordSignature.size(), '\0');
    const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
    return n == static_cast<ssize_t>(head.size()) && head == kInstallRecordSignature;
}

} // namespace

InstallRecordWriter::InstallRecordWriter(dos::DosServices& dos, std::string destDir)
    : dos_(dos), destDir_(std::move(destDir)) {}

InstallRecordWriter::~InstallRecordWriter() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string InstallRecordWriter::RecordPath() const {
    std::string path = destDir_;
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        path += '\\';
    return path + std::string(kInstallRecordName);
}

bool InstallRecordWriter::Fail(std::string message) {
    if (error_.empty())
        error_ = std::move(message);
    return false;
}

bool InstallRecordWriter::Open() {
    if (fd_ >= 0)
        return true;
    if (!error_.empty())
        return false;
    const std::string record = RecordPath();
    // The record goes into the destination directory, so it must exist first;
    // made here, it is the record's first step.
    bool made = false;
    if (!dos_.DirectoryExists(destDir_)) {
        if (dos_.MakeDirectory(destDir_) != dos::DosError::None)
            return Fail("cannot make " + destDir_ + " for the install record");
        made = true;
    }
    const dos::DosResult<std::filesystem::path> host = dos_.ToHostPath(record);
    if (!host.Ok())
        return Fail("cannot name the install record " + record);
    const int fd = ::open(host.value.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Fail("cannot open " + record + ": " + std::strerror(errno));
    // A file of that name that is not a record (or a record cut short by a
    // full disk, with no signature) is started afresh: nothing could read it.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (st.st_size > 0 && !StartsAsRecord(fd))) {
        if (::ftruncate(fd, 0) != 0) {
            ::close(fd);
            return Fail("cannot start " + record + ": " + std::strerror(errno));
        }
        st.st_size = 0;
    }
    if (::lseek(fd, 0, SEEK_END) < 0) {
        ::close(fd);
        return Fail("cannot open " + record + ": " + std::strerror(errno));
    }
    fd_ = fd;
    if (st.st_size == 0 && !Append(std::string(kInstallRecordSignature) + '\n'))
        return false;
    return !made || Recorded(destDir_, [](const std::string& path) { return DirectoryLine(path); });
}

bool InstallRecordWriter::Recorded(std::string_view dosPath,
                                   const std::function<std::string(const std::string&)>& line) {
    const std::optional<std::string> full = FullDosPath(dos_, dosPath);
    if (!full)
        return Fail("cannot name " + std::string(dosPath) + " in the install record");
    return Append(line(*full));
}

bool InstallRecordWriter::Append(const std::string& line) {
    if (!error_.empty())
        return false;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end >= 0 && WriteAll(fd_, line) && ::fdatasync(fd_) == 0)
        return true;
    const int error = errno;
    // Part of the line may have reached the disk (a full one takes what fits
    // in its last block): taken back, so that the lines before it stay a
    // record the removal can read.
    if (end >= 0 && ::ftruncate(fd_, end) == 0)
        ::fdatasync(fd_);
    return Fail("cannot write " + RecordPath() + ": " + std::strerror(error));
}

bool InstallRecordWriter::DirectoryMade(std::string_view dosPath) {
    return Open() && Recorded(dosPath, [](const std::string& path) { return DirectoryLine(path); });
}

bool InstallRecordWriter::FileWritten(std::string_view dosPath,
                                      const std::filesystem::path& hostPath) {
    if (!Open())
        return false;
    RecordedFile file;
    struct stat st {};
    const dos::DosResult<dos::FileStamp> stamp = dos::ReadFileStamp(hostPath);
    const std::optional<std::uint64_t> digest = FileDigest(hostPath);
    if (::lstat(hostPath.c_str(), &st) != 0 || !stamp.Ok() || !digest)
        return Fail("cannot read the installed file " + std::string(dosPath) +
                    " for the install record");
    file.size = static_cast<std::uintmax_t>(st.st_size);
    file.stamp = stamp.value;
    file.digest = *digest;
    return Recorded(dosPath, [&file](const std::string& path) {
        file.path = path;
        return FileLine(file);
    });
}

bool InstallRecordWriter::GroupMade(std::string_view name) {
    return Open() && Append(GroupLine(name));
}

} // namespace corvex::install
