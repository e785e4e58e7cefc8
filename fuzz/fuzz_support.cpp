// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <map>
#include <string>
#include <system_error>

namespace corvex::fuzz {
namespace {

// Removes the scratch directories when the process ends normally.
struct Scratch {
    std::map<std::string, std::filesystem::path, std::less<>> dirs;
    ~Scratch() {
        for (auto& [purpose, dir] : dirs) {
            // The error code overload keeps a failed removal from throwing out of the destructor,
            // which would terminate the process.
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
};

} // namespace

const std::filesystem::path& ScratchDirectory(std::string_view purpose) {
    static Scratch scratch;
    auto it = scratch.dirs.find(purpose);
    if (it == scratch.dirs.end()) {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("corvex-fuzz-" + std::string(purpose) + "-" + std::to_string(::getpid()));
        // A run ended by abort leaves its directory behind, and a later process can get the same
        // id, so old contents go first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        it = scratch.dirs.emplace(std::string(purpose), dir).first;
    }
    // Map nodes do not move, so this reference stays valid as other purposes are added.
    return it->second;
}

} // namespace corvex::fuzz
