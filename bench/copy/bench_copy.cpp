// SPDX-License-Identifier: MIT
// CopyAll of 1,000 small files beside `cp -r` of the same tree, in one run.
// Both read the same distribution directory and write a fresh destination
// directory on the same filesystem; removing the copy is not timed.
//
// Beside them, the floor of the system calls alone, in this process and
// made durable by one syncfs as the setup program is: each file read whole
// and written under its name (what cp does, plus the sync), or written as
// the setup program writes it (unnamed, dated, its record line appended,
// then linked under its name). Their ratio is what the guarantees cost
// before any of the program's own work.

#include "install/copy/copy_engine.h"
#include "install/infparse/infparse.h"
#include "platform/dos/dos_services.h"
#include "tests/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace corvex;
using namespace corvex::install;
namespace fs = std::filesystem;

// Times two ways of copying one generated tree. SharedTree builds the tree on first use, and both
// benchmarks then read its disk directory and write hd/APP: CopyAll through the mapped drives A
// and C, cp as a child process. Each pass must end by deleting hd/APP, because cp -r into a
// directory that already exists would create APP/disk inside it instead of making APP the copy.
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
    // Built on the first call, which both benchmarks make before their timed loops, and destroyed
    // at normal program exit, which deletes the directory.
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
    // Counting files rather than passes makes the reported rate files per second.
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
        // posix_spawnp returns an error number, not -1. The order of the tests matters: pid is
        // only set once the spawn has succeeded. A nonzero status covers both a failing exit code
        // and death by a signal.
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
// Wall-clock time is needed here because the work happens in a child process, whose CPU time is
// not part of this thread's.
BENCHMARK(BM_CpR1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two ways of writing the tree's files, for the floor.
enum class Floor { Named, Guarded };

void WriteFloor(benchmark::State& state, Floor how) {
    Tree& tree = SharedTree();
    const fs::path to = tree.root / "hd" / "APP";
    const fs::path record = tree.root / "hd" / "RECORD";
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        names.push_back("FILE" + std::to_string(i) + ".DAT");
    }
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        fs::create_directory(to);
        const int dir = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int log = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        off_t logEnd = 0;
        bool ok = dir >= 0 && log >= 0;
        for (const std::string& name : names) {
            const fs::path from = tree.root / "disk" / name;
            struct stat st {};
            const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
            const ssize_t n = ::fstat(in, &st) == 0 ? ::read(in, buffer.data(), buffer.size()) : -1;
            const int out =
                how == Floor::Named
                    ? ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                    : ::openat(dir, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
            ok = ok && n >= 0 && out >= 0 && ::write(out, buffer.data(), n) == n;
            if (how == Floor::Guarded) {
                const timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
                const std::string line = "FILE " + std::to_string(n) +
                                         " 2027-01-02 12:00:00 0123456789abcdef C:\\APP\\" + name +
                                         "\n";
                ok = ok && ::futimens(out, times) == 0 &&
                     ::pwrite(log, line.data(), line.size(), logEnd) ==
                         static_cast<ssize_t>(line.size()) &&
                     ::linkat(out, "", dir, name.c_str(), AT_EMPTY_PATH) == 0;
                logEnd += static_cast<off_t>(line.size());
            }
            ::close(out);
            ::close(in);
        }
        ok = ok && ::syncfs(dir) == 0;
        ::close(log);
        ::close(dir);
        if (!ok) {
            state.SkipWithError(
                "writing the floor's files failed (AT_EMPTY_PATH needs the privilege)");
            break;
        }
        state.PauseTiming();
        fs::remove_all(to);
        fs::remove(record);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_FloorNamedSynced1000(benchmark::State& state) {
    WriteFloor(state, Floor::Named);
}
BENCHMARK(BM_FloorNamedSynced1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorGuardedSynced1000(benchmark::State& state) {
    WriteFloor(state, Floor::Guarded);
}
BENCHMARK(BM_FloorGuardedSynced1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
