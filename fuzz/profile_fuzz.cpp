// SPDX-License-Identifier: MIT
// The profile writer on any file and any section, key and value: a write it
// refuses leaves the directory exactly as it was (the file's bytes, and no
// other file beside it); a write it accepts reads back as the value without
// its surrounding blanks.
//
// Input: the section, the key and the value (each after a byte giving its
// length), a byte choosing the file name's spelling, then the file's content
// (an empty input leaves no file).

#include "fuzz/fuzz_support.h"
#include "platform/profile/profile.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Every file of dir with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvex::fuzz::ByteReader in(data, size);
    const std::string section = in.Text(32);
    const std::string key = in.Text(32);
    const std::string value = in.Text(64);
    const std::uint8_t spelling = in.Byte();
    const bool withFile = !in.empty();
    const std::string content = in.Rest();

    const fs::path& dir = corvex::fuzz::ScratchDirectory("profile");
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        fs::remove_all(e.path());
    }
    if (withFile) {
        std::ofstream(dir / "PROGMAN.INI", std::ios::binary) << content;
    }
    const char* name = spelling % 2 ? "progman.ini" : "PROGMAN.INI";

    const auto before = Snapshot(dir);
    if (!corvex::profile::WritePrivateProfileString(dir, name, section, key, value)) {
        FUZZ_CHECK(Snapshot(dir) == before);
        return 0;
    }
    FUZZ_CHECK(Snapshot(dir).size() == 1);
    const std::string fallback = value + "?"; // never the value read back
    FUZZ_CHECK(corvex::profile::GetPrivateProfileString(dir, name, section, key, fallback) ==
               Trim(value));
    return 0;
}
