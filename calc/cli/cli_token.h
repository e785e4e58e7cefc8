// SPDX-License-Identifier: MIT
// Tokens of corvex-cli: each names one keypad command (or a run of digit and
// point keys), and a dialog command may carry the answer its dialog receives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::cli {

// How the dialog that a token's command opens is answered. The default is
// OK on the dialog as it starts.
struct DialogAnswer {
    bool cancel = false;
    // Exponent dialog: the text put into the exponent field.
    std::optional<std::string> exponentText;
    // Store and Recall dialogs: the register picked before OK.
    int registerNumber = 0;
    // Preferences dialog: the radio buttons clicked (control ids), angle
    // first, then the text the digit field is set to.
    std::optional<int> angleButton;
    std::optional<int> typeButton;
    std::optional<std::string> digitText;
};

struct Step {
    // Keys runs `codes`; Copy and Paste are the Data menu's clipboard items,
    // which reach the engine without a command code.
    enum class Action { Keys, Copy, Paste };

    std::string token; // as given, for messages
    Action action = Action::Keys;
    std::vector<std::uint8_t> codes;
    DialogAnswer answer;
    // Paste: the text the clipboard is taken to hold, as given (letter case
    // and blanks kept).
    std::string clipText;
};

struct TokenResult {
    std::optional<Step> step;
    std::string error; // set when step is empty
};

// Reads one token, case-insensitively. See `TokenHelp` for the language.
TokenResult ParseToken(std::string_view token);

// The token language as `--help` prints it: the command tokens are those of
// the command table, each with its line of help.
std::string TokenHelp();

} // namespace corvex::cli
