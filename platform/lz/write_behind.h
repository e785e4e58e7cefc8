// SPDX-License-Identifier: MIT
#pragma once

// Writing behind the decoder: a block of output handed to Start is written
// into the sink on a thread of its own while the caller produces the next
// block, so that expanding a large file costs about the longer of decoding
// and writing rather than their sum. Blocks reach the sink whole and in the
// order they were started; the caller keeps a started block's bytes untouched
// until Wait returns. Without the thread (for small outputs, where starting
// one costs more than it saves) Start writes at once.

#include "platform/lz/io.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace corvex::lz {

class WriteBehind {
  public:
    WriteBehind(Sink& sink, bool threaded);
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;
    // Waits for a block still being written.
    ~WriteBehind();

    // Hands on `size` bytes at `data`. Call Wait first: one block at a time.
    void Start(const std::uint8_t* data, std::size_t size);
    // Waits until the block started last is written; false once any write
    // has failed (nothing after a failed block is written).
    bool Wait();

    // Bytes the sink accepted, and the sink's errno after a failure; both
    // valid after Wait.
    std::uint64_t Written() const { return written_; }
    int SysError() const { return sink_.SysError(); }

  private:
    void Run();
    void Write(const std::uint8_t* data, std::size_t size);

    Sink& sink_;
    std::uint64_t written_ = 0;
    bool failed_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::uint8_t* pending_ = nullptr; // a block for the thread, or none
    std::size_t pendingSize_ = 0;
    bool stop_ = false;
    std::thread thread_; // last: started once the fields above exist
};

} // namespace corvex::lz
