// SPDX-License-Identifier: MIT
// LineEditor: the lines of an interactive session, typed with line editing
// and history from the system's libedit.
//
// libedit is loaded when the first session starts, not linked: a program
// linked with it loads it and the four libraries under it at every start,
// which would more than double the start-up of a one-shot call such as
// `corvex-cli 3 enter 4 +`. Where the library cannot be loaded the session
// still runs, with plain lines read from standard input.
#pragma once

#include "calc/cli/line_reader.h"

#include <optional>
#include <string>

namespace corvex::cli {

class LineEditor {
  public:
    // Loads libedit; it stays loaded until the program ends.
    LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows `prompt` on the terminal and returns the line typed (kept in the
    // history unless blank), or nothing at the end of the input (Ctrl-D).
    std::optional<std::string> Read(const char* prompt);

    // Whether the lines come through libedit.
    bool Editing() const { return readline_ != nullptr; }

  private:
    void* library_ = nullptr;
    char* (*readline_)(const char*) = nullptr;
    int (*addHistory_)(const char*) = nullptr;
    LineReader plain_;
};

} // namespace corvex::cli
