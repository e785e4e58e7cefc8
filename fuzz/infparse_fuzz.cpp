// SPDX-License-Identifier: MIT
// The setup information file: any bytes parse into an image that ends with
// its end mark, and every lookup on it (sections by name, keys, fields, line
// walks, dotted names, decimal numbers) stays inside it. A lookup that finds
// nothing hands out an empty text.
//
// Input: a section name, a key, a field number and a dotted name (each text
// after a byte giving its length), then the file itself.

#include "fuzz/fuzz_support.h"
#include "install/infparse/infparse.h"

#include <string>
#include <string_view>

namespace install = corvex::install;

namespace {

void WalkSection(install::InfLine first, std::string_view key, int field) {
    std::size_t walked = 0;
    std::string out;
    for (install::InfLine line = first; !line.Empty(); line = install::InfNextLine(line)) {
        ++walked;
        const std::string_view text = line.Text();
        if (!install::InfGetField(text, field, out)) {
            FUZZ_CHECK(out.empty());
        }
        install::InfGetField(text, 1, out);
        install::ParseDecimal(text);
    }
    FUZZ_CHECK(walked == install::InfCountLines(first));
    if (!install::InfGetKey(first, key, out)) {
        FUZZ_CHECK(out.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvex::fuzz::ByteReader in(data, size);
    const std::string section = in.Text(64);
    const std::string key = in.Text(64);
    const int field = in.Byte() % 8;
    const std::string dotted = in.Text(64);
    const std::string file = in.Rest();

    const auto image = install::SetupInfo::FromBytes(file);
    const std::string_view bytes = image->Bytes();
    FUZZ_CHECK(bytes.size() >= 3);
    FUZZ_CHECK(bytes.substr(bytes.size() - 3) == std::string_view("\0\0\x1a", 3));

    WalkSection(install::InfFindSection(image.get(), section), key, field);

    // Every header the image holds, looked up by its own name (a bounded
    // number of them, so that no input makes a run slow).
    int headers = 0;
    for (std::size_t pos = 0; pos < bytes.size() && headers < 64;) {
        const std::size_t end = bytes.find('\0', pos);
        const std::string_view line =
            bytes.substr(pos, (end == std::string_view::npos ? bytes.size() : end) - pos);
        if (!line.empty() && line[0] == '[') {
            ++headers;
            const std::string_view name = line.substr(1, line.find(']') - 1);
            WalkSection(install::InfFindSection(image.get(), name), key, field);
        }
        if (end == std::string_view::npos) {
            break;
        }
        pos = end + 1;
    }

    std::string out;
    if (!install::InfGetValue(image.get(), section, key, out)) {
        FUZZ_CHECK(out.empty());
    }
    install::InfSetDefaultImage(image);
    if (!install::InfLookup(dotted, out)) {
        FUZZ_CHECK(out.empty());
    }
    install::InfSetDefaultImage(nullptr);
    install::InfNameMatch(section, key, static_cast<std::size_t>(field) * 4);
    return 0;
}
