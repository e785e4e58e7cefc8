// SPDX-License-Identifier: MIT
// DOS path translation on a drive map of two small trees: whatever the path,
// the current drive and the current directories, a host path given out lies
// in the root of the drive the path names (its letter, or the current drive),
// with no "." or ".." left in it; so do the files FindFiles finds.
//
// Input, step by step: an operation byte, then its text (after a byte giving
// its length): 0 changes directory, 1 changes the current drive to the
// letter of the byte that follows, 2 looks for files, anything else
// translates the text.

#include "fuzz/fuzz_support.h"
#include "platform/dos/dos_services.h"

#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
namespace dos = corvex::dos;

namespace {

const fs::path& TreeRoot() {
    static const fs::path root = [] {
        const fs::path& dir = corvex::fuzz::ScratchDirectory("dos");
        fs::create_directories(dir / "c" / "DIR" / "Sub");
        fs::create_directories(dir / "c" / "Windows" / "System");
        fs::create_directories(dir / "a" / "DISK1");
        fs::create_directories(dir / "outside");
        std::ofstream(dir / "c" / "DIR" / "Sub" / "File.txt") << "x";
        std::ofstream(dir / "c" / "AUTOEXEC.BAT") << "x";
        std::ofstream(dir / "a" / "DISK1" / "SETUP.IN_") << "x";
        std::ofstream(dir / "outside" / "SECRET") << "x";
        return dir;
    }();
    return root;
}

bool Inside(const fs::path& path, const fs::path& root) {
    for (const fs::path& part : path) {
        if (part == "." || part == "..") {
            return false;
        }
    }
    const std::string p = path.string();
    const std::string r = root.string();
    return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 &&
                      (r.back() == '/' || p[r.size()] == '/'));
}

// The drive a DOS path names: its letter, or the current drive.
const dos::Drive* DriveOf(const dos::DosServices& services, std::string_view path) {
    const char letter = path.size() >= 2 && path[1] == ':' ? path[0] : services.CurrentDrive();
    return services.Drives().Find(letter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = TreeRoot();
    dos::DriveMap drives;
    drives.Set('C', root / "c");
    drives.Set('A', root / "a");
    dos::DosServices services(drives, root / "c" / "DIR");

    corvex::fuzz::ByteReader in(data, size);
    for (int steps = 0; !in.empty() && steps < 64; ++steps) {
        const std::uint8_t op = in.Byte();
        if (op == 1) {
            services.SetCurrentDrive(static_cast<char>(in.Byte()));
            continue;
        }
        const std::string path = in.Text(80);
        if (op == 0) {
            services.ChangeDirectory(path);
            const std::string current = services.CurrentDirectory();
            const auto host = services.ToHostPath(current);
            FUZZ_CHECK(host.Ok());
            const dos::Drive* drive = DriveOf(services, current);
            FUZZ_CHECK(drive != nullptr && Inside(host.value, drive->root));
        } else if (op == 2) {
            const auto found = services.FindFiles(path);
            const dos::Drive* drive = DriveOf(services, path);
            for (const dos::FoundFile& f : found.value) {
                FUZZ_CHECK(drive != nullptr && Inside(f.hostPath, drive->root));
            }
        } else {
            const auto host = services.ToHostPath(path);
            if (host.Ok()) {
                const dos::Drive* drive = DriveOf(services, path);
                FUZZ_CHECK(drive != nullptr);
                FUZZ_CHECK(Inside(host.value, drive->root));
            }
        }
    }
    return 0;
}
