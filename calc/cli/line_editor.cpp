// SPDX-License-Identifier: MIT
#include "calc/cli/line_editor.h"

#include <dlfcn.h>
#include <histedit.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace corvex::cli {
namespace {

// Finds libedit at run time and reads session lines through it, falling back to the plain
// LineReader when the library or one of its two functions is absent.
#define CORVEX_STRINGIFY_(x) #x
// The second level expands the argument first: a LIBEDIT_MAJOR of 2 gives "2", where a single
// level would give the macro's name.
#define CORVEX_STRINGIFY(x) CORVEX_STRINGIFY_(x)
// The shared library the headers belong to, by its ABI name.
constexpr const char* kLibedit = "libedit.so." CORVEX_STRINGIFY(LIBEDIT_MAJOR);

bool Blank(const char* line) {
    for (; *line != '\0'; ++line) {
        if (*line != ' ' && *line != '\t') {
            return false;
        }
    }
    return true;
}

} // namespace

LineEditor::LineEditor() : plain_(STDIN_FILENO) {
    library_ = ::dlopen(kLibedit, RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        return;
    }
    // The readline-compatible entry points, as <editline/readline.h> declares
    // them.
    readline_ = reinterpret_cast<char* (*)(const char*)>(::dlsym(library_, "readline"));
    addHistory_ = reinterpret_cast<int (*)(const char*)>(::dlsym(library_, "add_history"));
    // Both pointers are set or neither is, because Read tests only readline_ before it calls
    // addHistory_.
    if (readline_ == nullptr || addHistory_ == nullptr) {
        readline_ = nullptr;
        addHistory_ = nullptr;
    }
}

std::optional<std::string> LineEditor::Read(const char* prompt) {
    if (readline_ != nullptr) {
        char* line = readline_(prompt);
        if (line == nullptr) {
            return std::nullopt;
        }
        std::string text(line);
        if (!Blank(line)) {
            addHistory_(line);
        }
        // readline hands over a malloc'ed line, so it is freed here, after the copy and the
        // history call.
        std::free(line);
        return text;
    }
    (void)!::write(STDOUT_FILENO, prompt, std::strlen(prompt));
    std::string text;
    if (!plain_.Next(text)) {
        return std::nullopt;
    }
    return text;
}

} // namespace corvex::cli
