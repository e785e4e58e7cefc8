// SPDX-License-Identifier: MIT
// The setup program's calls on its setup information file: InfLoad of a
// 64 KB file (from the page cache), and a thousand InfLookup calls on the
// image it loaded, as its dialogs and copy list make them.

#include "install/infparse/infparse.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace corvex::install;

namespace {

// A setup file of exactly 65,536 bytes shaped like a real one: the installer's
// own sections first, then many file lists and groups, with comments, blank
// lines and quoted texts.
std::string SetupFile() {
    std::string file =
        "; setup information\r\n[infofile]\r\nfilename = README.TXT\r\n"
        "appname = \"Corvex Calculator\"\r\n\r\n[data]\r\ndefdir = C:\\CORVEX\r\n"
        "[dialog]\r\ncaption = \"Corvex Setup\"\r\n[needed.space]\r\n"
        "minspace = 600000\r\n[disks]\r\n1 = ., \"Disk 1\"\r\n2 = .\\DISK2, \"Disk 2\"\r\n"
        "[app.copy.appstuff]\r\n";
    for (int i = 0; i < 40; ++i) {
        file += "#files" + std::to_string(i) + ", 0:SUB" + std::to_string(i) + "\r\n";
    }
    for (int s = 0; file.size() < 65536 - 200; ++s) {
        file += "\r\n; list " + std::to_string(s) + "\r\n[files" + std::to_string(s) + "]\r\n";
        for (int i = 0; i < 12; ++i) {
            file += std::to_string(1 + i % 2) + ":FILE" + std::to_string(i) + ".DAT, \"Data file " +
                    std::to_string(i) + "\"   ; a note\r\n";
        }
    }
    file += "[last]\r\nkey = value\r\n";
    file.resize(65536, '\n');
    return file;
}

// The file on disk while the benchmarks run.
class SetupFileOnDisk {
  public:
    SetupFileOnDisk() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/bench_infparse_" +
                std::to_string(::getpid()) + ".inf";
        const std::string content = SetupFile();
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ok_ = f && std::fwrite(content.data(), 1, content.size(), f) == content.size();
        ok_ = f && std::fclose(f) == 0 && ok_;
    }
    ~SetupFileOnDisk() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }
    bool Ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_ = false;
};

const SetupFileOnDisk& OnDisk() {
    static const SetupFileOnDisk file;
    return file;
}

void BM_InfLoad64K(benchmark::State& state) {
    const SetupFileOnDisk& file = OnDisk();
    for (auto _ : state) {
        auto image = InfLoad(file.Path());
        if (!file.Ok() || !image) {
            state.SkipWithError("no setup file");
        }
        InfSetDefaultImage(nullptr); // each load is the program's first
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 65536));
}
BENCHMARK(BM_InfLoad64K);

void BM_InfLookup1000(benchmark::State& state) {
    if (!InfLoad(OnDisk().Path())) {
        state.SkipWithError("no setup file");
        return;
    }
    // The installer's own names, a key deep in the file, and misses.
    const std::vector<std::string> names = {
        "infofile.filename",     "infofile.appname", "data.defdir", "dialog.caption",
        "needed.space.minspace", "disks.2",          "last.key",    "nosuch.key",
        "files30.1:FILE3",       "infofile.nosuch",
    };
    std::string out;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(
                InfLookup(names[static_cast<std::size_t>(i) % names.size()], out));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    InfSetDefaultImage(nullptr);
}
BENCHMARK(BM_InfLookup1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
