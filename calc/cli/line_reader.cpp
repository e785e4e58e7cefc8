// SPDX-License-Identifier: MIT
#include "calc/cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvex::cli {
namespace {

// Above this a line's buffer is given back after use, so one long line does
// not keep its memory for the rest of the run.
constexpr std::size_t kKeepCapacity = 1 << 20;

} // namespace

LineReader::LineReader(int fd, Output* pending)
    : fd_(fd), pending_(pending), block_(new char[kBlock]) {}

bool LineReader::Fill() {
    if (ended_) {
        return false;
    }
    if (pending_ != nullptr) {
        pending_->Flush();
    }
    while (true) {
        const ssize_t n = ::read(fd_, block_.get(), kBlock);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error_ = n < 0 ? errno : 0;
            ended_ = true;
            return false;
        }
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
        return true;
    }
}

bool LineReader::Next(std::string& line) {
    if (line.capacity() > kKeepCapacity) {
        std::string().swap(line);
    }
    line.clear();
    bool any = false;
    while (begin_ < end_ || Fill()) {
        any = true;
        const char* start = block_.get() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (feed != nullptr) {
            line.append(start, static_cast<std::size_t>(feed - start));
            begin_ += static_cast<std::size_t>(feed - start) + 1;
            return true;
        }
        line.append(start, end_ - begin_);
        begin_ = end_;
    }
    // A last line without a line feed still counts; a failed read does not
    // give a partial line.
    return any && error_ == 0;
}

} // namespace corvex::cli
