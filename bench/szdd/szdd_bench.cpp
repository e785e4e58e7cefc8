// SPDX-License-Identifier: MIT
// SZDD expansion speed by the calls `szdd expand` makes, beside libmspack's
// SZDD decompressor on the same compressed file:
//   ExpandInMemory       ExpandOrCopy (which lz::Copy runs for szdd and the
//                        setup program) from memory into a sink that drops
//                        the bytes: the decoder alone
//   ExpandFileToDevNull  what `szdd expand FILE /dev/null` does: SourceFile,
//                        then lz::Copy into the file writer szdd writes a
//                        device with
// The whole program, and 7-Zip, which has no library interface, are compared
// as processes by compare.sh.

#include "bench/szdd/sample_data.h"
#include "platform/file/file_writer.h"
#include "platform/lz/lz.h"

#include <benchmark/benchmark.h>
#include <mspack.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace lz = corvex::lz;

// Counts bytes and drops them, so only decoding is measured.
class NullSink final : public lz::Sink {
  public:
    // Returning true tells the decoder to carry on. The total is kept so that the caller can check
    // that the whole output arrived.
    bool Write(const std::uint8_t*, std::size_t size) override {
        count += size;
        return true;
    }
    std::uint64_t count = 0;
};

// One kind of sample in every form the benchmarks need: the original for the expected size, the
// packed bytes for memory runs and the file for the others.
struct Prepared {
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> packed;
    std::string file; // the packed data on disk
};

// Generates and compresses a sample on the first request for its kind and returns the cached one
// afterwards. Callers do this before their timed loop. The references stay valid when another kind
// is added, because std::map does not move its elements.
const Prepared& Get(const std::string& kind) {
    static std::map<std::string, Prepared> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) {
        return it->second;
    }
    Prepared p;
    p.plain = corvex::bench::Sample(kind);
    lz::MemorySink sink;
    lz::CompressSzdd(p.plain, 'T', sink);
    p.packed = std::move(sink.bytes);
    // The process id keeps runs going on at the same time from writing to each other's file.
    p.file = "/tmp/szdd_bench_" + kind + "_" + std::to_string(::getpid()) + ".tx_";
    // The temporary stream is closed at the end of this statement, so the data is written out
    // before a benchmark opens the file.
    std::ofstream(p.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(p.packed.data()),
               static_cast<std::streamsize>(p.packed.size()));
    return cache.emplace(kind, std::move(p)).first->second;
}

// Speed is counted in expanded bytes, not packed ones. A ratio of 2 means that the packed form is
// half the size of the original.
void Finish(benchmark::State& state, const Prepared& p) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.plain.size()));
    state.counters["ratio"] = double(p.plain.size()) / double(p.packed.size());
}

void ExpandInMemory(benchmark::State& state, const std::string& kind) {
    const Prepared& p = Get(kind);
    for (auto _ : state) {
        // Source and sink are made anew for each pass: the count has to start at zero for the size
        // comparison below to hold.
        lz::MemorySource in(p.packed);
        NullSink out;
        lz::Result r = lz::ExpandOrCopy(in, out);
        if (!r.Ok() || out.count != p.plain.size()) {
            state.SkipWithError("expansion failed");
        }
    }
    Finish(state, p);
}

void ExpandFileToDevNull(benchmark::State& state, const std::string& kind) {
    const Prepared& p = Get(kind);
    for (auto _ : state) {
        lz::SourceFile src;
        const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        corvex::file::FileWriter dst(fd, true);
        if (fd < 0 || src.Open(p.file) != lz::Status::Ok || !lz::Copy(src, dst).Ok() ||
            dst.Finish() != 0) {
            state.SkipWithError("expansion failed");
        }
    }
    Finish(state, p);
}

void MspackFileToDevNull(benchmark::State& state, const std::string& kind) {
    const Prepared& p = Get(kind);
    // One decompressor serves all passes, so its creation and destruction stay out of the timing.
    // The null argument selects libmspack's default file and memory routines.
    msszdd_decompressor* d = mspack_create_szdd_decompressor(nullptr);
    for (auto _ : state) {
        if (d->decompress(d, p.file.c_str(), "/dev/null") != MSPACK_ERR_OK) {
            state.SkipWithError("libmspack failed");
        }
    }
    mspack_destroy_szdd_decompressor(d);
    Finish(state, p);
}

BENCHMARK_CAPTURE(ExpandInMemory, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandInMemory, binary, std::string("binary"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandFileToDevNull, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExpandFileToDevNull, binary, std::string("binary"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MspackFileToDevNull, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MspackFileToDevNull, binary, std::string("binary"))
    ->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of using BENCHMARK_MAIN so that the packed files can be deleted after the
// last benchmark has run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* kind : {"text", "binary"}) {
        // Get prepares a kind that no selected benchmark has used, so a file name is available
        // here in either case.
        std::remove(Get(kind).file.c_str());
    }
    return 0;
}
