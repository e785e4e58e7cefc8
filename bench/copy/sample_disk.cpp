// SPDX-License-Identifier: MIT
// Writes the distribution disks the copy benchmark installs:
//
//   sample_disk small|many|large DIR
//
// DIR gets an APPSETUP.INF whose copy list names every file, and the files:
// 1,000 files of 200 bytes to 8 KB (small), 16,000 such files (many), or
// ten files of 20 MiB (large), each of random letters.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "small" && kind != "many" && kind != "large") {
        std::fputs("usage: sample_disk small|many|large DIR\n", stderr);
        return 2;
    }
    const fs::path dir = argv[2];
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "sample_disk: %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    const bool large = kind == "large";
    const int files = large ? 10 : kind == "many" ? 16000 : 1000;
    std::mt19937 random(42);
    std::string list = "[infofile]\nappname = \"Benchmark\"\n[data]\ndefdir = C:\\APP\n"
                       "[disks]\n1 = ., \"Disk 1\"\n[app.copy.appstuff]\n#files, 0:\n[files]\n";
    for (int i = 0; i < files; ++i) {
        const std::string name = "FILE" + std::to_string(i) + ".DAT";
        std::string data(large ? 20u << 20 : 200 + random() % 8000, '\0');
        for (char& c : data)
            c = static_cast<char>('a' + random() % 26);
        std::ofstream(dir / name, std::ios::binary) << data;
        list += "1:" + name + "\n";
    }
    std::ofstream(dir / "APPSETUP.INF", std::ios::binary) << list;
    return 0;
}
