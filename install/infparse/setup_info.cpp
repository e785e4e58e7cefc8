// SPDX-License-Identifier: MIT
// The image of the setup information file: parsed from its bytes, read from
// an open file or loaded from a path, and the default image every lookup of
// the setup program uses.
#include "install/infparse/infparse.h"

#include <cstdio>
#include <new>

namespace corvex::install {
namespace {

constexpr char kEndMark = 0x1A; // Ctrl-Z

bool IsBlankOrBreak(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsComment(unsigned char c) {
    return c == '\n' || c == '\r' || c == 0 || c == kEndMark;
}

// The image every lookup of the installer uses; set by the first InfLoad.
std::shared_ptr<const SetupInfo>& DefaultImage() {
    static std::shared_ptr<const SetupInfo> image;
    return image;
}

} // namespace

// One pass over the file. A byte is "read" when the cursor moves past it; the
// byte whose reading brings the count to the file's length is never handled,
// which is why the file's last byte does not reach the image. Each step reads
// at most one byte and writes at most three, so the image stays within
// 1.5 times the file plus its ending.
std::shared_ptr<const SetupInfo> SetupInfo::FromBytes(std::string_view file) {
    const std::size_t length = file.size();
    std::size_t read = 0;
    // Takes the next byte into c; false when it was the last one (or there
    // is none), which ends the parse.
    auto next = [&](unsigned char& c) {
        if (read + 1 >= length) {
            return false;
        }
        c = static_cast<unsigned char>(file[read++]);
        return true;
    };

    std::shared_ptr<SetupInfo> info(new SetupInfo);
    std::vector<char>& out = info->bytes_;
    out.reserve(length + length / 2 + 4);

    bool quoted = false;
    bool pending = false; // c was taken already and waits to be handled
    unsigned char c = 0;
    for (;;) {
        if (!pending && !next(c)) {
            break;
        }
        pending = false;
        if (c == ' ' || c == '\t') {
            if (quoted) {
                out.push_back(static_cast<char>(c));
            }
        } else if (c == '\r') {
            // dropped: CR LF and LF alone end lines alike
        } else if (c == '"') {
            out.push_back('"');
            quoted = !quoted;
        } else if (c == ';') {
            // A comment runs to the end of the line, quotes or not; the
            // character that ends it is handled as usual.
            bool more;
            do {
                more = next(c);
            } while (more && !EndsComment(c));
            if (!more) {
                break;
            }
            pending = true;
        } else if (c == '\n') {
            // Blank lines and the white space starting the next line vanish.
            // A line of its own ends here unless a comment line follows (its
            // own line break ends the line then); a header gets an empty
            // string before it.
            bool more;
            do {
                more = next(c);
            } while (more && IsBlankOrBreak(c));
            if (!more) {
                break;
            }
            if (c != ';') {
                out.push_back('\0');
            }
            if (c == '[') {
                out.push_back('\0');
            }
            quoted = false;
            pending = true;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.insert(out.end(), {'\0', '\0', kEndMark, '\0'}); // the last '\0' is the guard
    return info;
}

std::shared_ptr<const SetupInfo> InfParse(std::FILE* file) {
    if (file == nullptr) {
        return nullptr;
    }
    try {
        std::string content;
        char block[1024];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
            content.append(block, got);
        }
        if (std::ferror(file)) {
            return nullptr;
        }
        return SetupInfo::FromBytes(content);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::shared_ptr<const SetupInfo> InfLoad(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const SetupInfo> image = InfParse(file);
    std::fclose(file);
    if (image && !DefaultImage()) {
        DefaultImage() = image;
    }
    return image;
}

const SetupInfo* InfDefaultImage() {
    return DefaultImage().get();
}

void InfSetDefaultImage(std::shared_ptr<const SetupInfo> image) {
    DefaultImage() = std::move(image);
}

} // namespace corvex::install
