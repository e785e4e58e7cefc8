// SPDX-License-Identifier: MIT
// Runs the copy engine once, as the setup program would, for the comparison
// with `cp -r` in compare.sh:
//
//   copy_tool SETUP_FILE DISK_DIR DEST_DIR
//   copy_tool sample small|large DIR
//
// DISK_DIR is drive A (the distribution disk, disk 1 = its root), DEST_DIR's
// parent is drive C and DEST_DIR the destination; every line of the copy list
// ("app.copy.appstuff") is copied, every error answered Exit. Status 0 when
// every line completed.
//
// `sample` writes the trees it is compared on: DIR/disk/ with 1,000 files of
// 200 bytes to 8 KB (small) or ten files of 20 MiB (large), and
// DIR/setup.inf, whose copy list names them all.

#include "install/copy/copy_engine.h"
#include "install/infparse/infparse.h"
#include "platform/dos/dos_services.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace corvex;
using namespace corvex::install;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: copy_tool SETUP_FILE DISK_DIR DEST_DIR | copy_tool sample small|large DIR\n";

int Sample(const std::string& kind, const fs::path& dir) {
    const bool small = kind == "small";
    if (!small && kind != "large") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code error;
    fs::create_directories(dir / "disk", error);
    if (error) {
        std::fprintf(stderr, "copy_tool: %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    std::mt19937 random(42);
    std::string list = "[disks]\n1 = .\n[app.copy.appstuff]\n#files, 0:\n[files]\n";
    const int files = small ? 1000 : 10;
    for (int i = 0; i < files; ++i) {
        const std::string name = "FILE" + std::to_string(i) + ".DAT";
        std::string data(small ? 200 + random() % 8000 : 20u << 20, '\0');
        for (char& c : data) {
            c = static_cast<char>('a' + random() % 26);
        }
        std::ofstream(dir / "disk" / name, std::ios::binary) << data;
        list += "1:" + name + ", \"File " + std::to_string(i) + "\"\n";
    }
    std::ofstream(dir / "setup.inf", std::ios::binary) << list;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "sample") {
        return Sample(argv[2], argv[3]);
    }
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::shared_ptr<const SetupInfo> image = InfLoad(argv[1]);
    if (!image) {
        std::fprintf(stderr, "copy_tool: %s: cannot read the setup file\n", argv[1]);
        return 1;
    }
    const fs::path dest = fs::absolute(argv[3]);
    dos::DriveMap drives;
    drives.Set('A', fs::absolute(argv[2]));
    drives.Set('C', dest.parent_path());
    dos::DosServices dos(drives, fs::absolute(argv[2]));
    InstallerState installer{"C:\\" + dest.filename().string(), "A:\\", true};
    CopyEngine engine(installer, dos, nullptr, image.get());
    const CopyCallback callback = [](CopyEvent event, int number, std::string& text) {
        if (event == CopyEvent::Error) {
            std::fprintf(stderr, "copy_tool: error %d: %s\n", number, text.c_str());
            return 0;
        }
        return 1;
    };
    return engine.CopyAll(kCopyListSection, callback) ? 0 : 1;
}
