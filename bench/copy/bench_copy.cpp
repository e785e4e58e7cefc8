// SPDX-License-Identifier: MIT
// CopyAll of 1,000 small files beside `cp -r` of the same tree, in one run.
// Both read the same distribution directory and write a fresh destination
// directory on the same filesystem; removing the copy is not timed.

#include "install/copy/copy_engine.h"
#include "install/infparse/infparse.h"
#include "platform/dos/dos_services.h"
#include "tests/temp_dir.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace corvex;
using namespace corvex::install;
namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr int kFiles = 1000;

// A temporary tree: disk/ with 1,000 files of 200 bytes to 8 KB (a few of
// them in subdirectories), and the setup file that lists them.
struct Tree {
    Tree() {
        fs::create_directories(root / "disk");
        fs::create_directories(root / "hd");
        std::mt19937 random(42);
        std::string list = "[disks]\n1 = .\n[app.copy.appstuff]\n#files, 0:\n[files]\n";
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "FILE" + std::to_string(i) + ".DAT";
            std::string data(200 + random() % 8000, '\0');
            for (char& c : data) {
                c = static_cast<char>('a' + random() % 26);
            }
            std::ofstream(root / "disk" / name, std::ios::binary) << data;
            list += "1:" + name + ", \"File " + std::to_string(i) + "\"\n";
        }
        image = SetupInfo::FromBytes(list);
    }

    corvex::testing::TempDir dir{"corvex-bench-copy"};
    const fs::path root = dir.Path();
    std::shared_ptr<const SetupInfo> image;
};

Tree& SharedTree() {
    static Tree tree;
    return tree;
}

void BM_CopyAll1000(benchmark::State& state) {
    Tree& tree = SharedTree();
    dos::DriveMap drives;
    drives.Set('A', tree.root / "disk");
    drives.Set('C', tree.root / "hd");
    dos::DosServices dos(drives, tree.root / "disk");
    InstallerState installer{"C:\\APP", "A:\\", true};
    CopyEngine engine(installer, dos, nullptr, tree.image.get());
    const CopyCallback callback = [](CopyEvent, int, std::string&) { return 1; };
    for (auto _ : state) {
        if (!engine.CopyAll(kCopyListSection, callback)) {
            state.SkipWithError("CopyAll failed");
            break;
        }
        state.PauseTiming();
        fs::remove_all(tree.root / "hd" / "APP");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CopyAll1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpR1000(benchmark::State& state) {
    Tree& tree = SharedTree();
    const std::string from = (tree.root / "disk").string();
    const std::string to = (tree.root / "hd" / "APP").string();
    for (auto _ : state) {
        const char* argv[] = {"cp", "-r", from.c_str(), to.c_str(), nullptr};
        pid_t pid;
        int status = 0;
        if (::posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
                0 ||
            ::waitpid(pid, &status, 0) != pid || status != 0) {
            state.SkipWithError("cp -r failed");
            break;
        }
        state.PauseTiming();
        fs::remove_all(to);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CpR1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
