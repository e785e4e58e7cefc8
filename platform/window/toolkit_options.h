// SPDX-License-Identifier: MIT
// The toolkit's own command-line options, known before it starts.
//
// The toolkit takes its options out of argv only while it starts, which
// needs the display; a program that refuses unknown options must tell them
// from the toolkit's before that, so that a bad option is told the same way
// with or without a display. The table is Qt 6's: its options for every
// platform and those of the X11 platform, each in its one-dash form
// ("-display :0") or two-dash form ("--display :0"); "-style=NAME" and
// "-stylesheet=FILE" carry their value in the word.
#pragma once

#include <string_view>

namespace corvex::window {

enum class ToolkitOption {
    None,      // not an option of the toolkit
    Flag,      // a word alone (-reverse)
    WithValue, // the word after it is its value (-display :0)
};

ToolkitOption ClassifyToolkitOption(std::string_view arg);

} // namespace corvex::window
