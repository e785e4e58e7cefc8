// SPDX-License-Identifier: MIT
#include "platform/lz/write_behind.h"

namespace corvex::lz {

// One slot, pending_, passes blocks between two threads: Start fills it and wakes Run, and Run
// empties it once the sink has returned, which is what Wait waits for. Write updates written_ and
// failed_ without the mutex, so the caller reads them only after Wait.
WriteBehind::WriteBehind(Sink& sink, bool threaded) : sink_(sink) {
    if (threaded) {
        thread_ = std::thread([this] { Run(); });
    }
}

WriteBehind::~WriteBehind() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void WriteBehind::Write(const std::uint8_t* data, std::size_t size) {
    if (failed_) {
        return;
    }
    if (sink_.Write(data, size)) {
        written_ += size;
    } else {
        failed_ = true;
    }
}

// With the thread running, data must not be null: a null pending_ means an empty slot.
void WriteBehind::Start(const std::uint8_t* data, std::size_t size) {
    if (!thread_.joinable()) {
        Write(data, size);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = data;
        pendingSize_ = size;
    }
    changed_.notify_all();
}

bool WriteBehind::Wait() {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_ == nullptr; });
    }
    return !failed_;
}

void WriteBehind::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ != nullptr || stop_; });
        if (pending_ == nullptr) {
            return; // stopped with nothing left to write
        }
        const std::uint8_t* data = pending_;
        const std::size_t size = pendingSize_;
        // pending_ stays set while the lock is released, so Wait keeps blocking until the bytes
        // are no longer being read.
        lock.unlock();
        Write(data, size);
        lock.lock();
        pending_ = nullptr;
        changed_.notify_all();
    }
}

} // namespace corvex::lz
