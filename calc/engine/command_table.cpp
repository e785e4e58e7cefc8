// SPDX-License-Identifier: MIT
// The command table. Codes that are not listed have no meaning and run only
// the common end. Digits and the point are dispatched before the table is
// consulted. Commands with a shifted meaning test the prefix themselves.
#include "calc/engine/command_table.h"

#include "calc/engine/engine.h"

namespace corvex::engine {

// A friend of the engine, so that its rows may name the private handlers.
struct CommandTable {
    using E = CalcEngine;
    // Each row gives id, handler, name, alias, help, spoken name and shifted spoken name, in that
    // order. The array is constexpr because HandlerFor builds its dispatch table from it during
    // compilation. Row order matters: CalcCommands hands the rows out as they stand, and the
    // searches below stop at the first match. A new row needs an id whose low 8 bits no other row
    // uses, or the later row would take over the earlier one's slot in HandlerFor.
    static constexpr CalcCommand kRows[] = {
        // clang-format off
        {CommandId::Point, nullptr, "", "", "", CORVEX_TRANSLATABLE("Keypad", "decimal point"), ""},
        {CommandId::Digit0, nullptr, "", "", "", "0", ""},
        {CommandId::Digit1, nullptr, "", "", "", "1", ""},
        {CommandId::Digit2, nullptr, "", "", "", "2", ""},
        {CommandId::Digit3, nullptr, "", "", "", "3", ""},
        {CommandId::Digit4, nullptr, "", "", "", "4", ""},
        {CommandId::Digit5, nullptr, "", "", "", "5", ""},
        {CommandId::Digit6, nullptr, "", "", "", "6", ""},
        {CommandId::Digit7, nullptr, "", "", "", "7", ""},
        {CommandId::Digit8, nullptr, "", "", "", "8", ""},
        {CommandId::Digit9, nullptr, "", "", "", "9", ""},
        {CommandId::Enter, &E::Enter, "enter", "", "push",
         CORVEX_TRANSLATABLE("Keypad", "ENTER"), ""},
        {CommandId::Add, &E::Add, "+", "", "Y+W", CORVEX_TRANSLATABLE("Keypad", "plus"), ""},
        {CommandId::Subtract, &E::Subtract, "-", "", "Y-W",
         CORVEX_TRANSLATABLE("Keypad", "minus"), ""},
        {CommandId::Multiply, &E::Multiply, "*", "", "Y*W",
         CORVEX_TRANSLATABLE("Keypad", "times"), ""},
        {CommandId::Divide, &E::Divide, "/", "", "Y/W",
         CORVEX_TRANSLATABLE("Keypad", "divide"), ""},
        {CommandId::Percent, &E::Percent, "%", "", "Y*W/100 (shift: Y to the power W)",
         CORVEX_TRANSLATABLE("Keypad", "percent"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: y to the power x")},
        {CommandId::ChangeSign, &E::ChangeSign, "chs", "", "change sign",
         CORVEX_TRANSLATABLE("Keypad", "change sign"), ""},
        {CommandId::Reciprocal, &E::Reciprocal, "1/x", "inv", "reciprocal",
         CORVEX_TRANSLATABLE("Keypad", "reciprocal"), ""},
        {CommandId::ClearX, &E::ClearX, "clx", "", "clear W",
         CORVEX_TRANSLATABLE("Keypad", "clear x"), ""},
        {CommandId::Backspace, &E::Backspace, "bksp", "", "delete the last typed character",
         CORVEX_TRANSLATABLE("Keypad", "backspace"), ""},
        {CommandId::Shift, &E::ShiftKey, "shift", "", "arm (or disarm) the Shift prefix",
         CORVEX_TRANSLATABLE("Keypad", "Shift"), ""},
        {CommandId::SwapXY, &E::SwapXY, "x<>y", "swap", "exchange W and Y (shift: arm HYP)",
         CORVEX_TRANSLATABLE("Keypad", "exchange x and y"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: hyperbolic")},
        {CommandId::Log, &E::CommonLog, "log", "", "common logarithm (shift: 10 to the W)",
         CORVEX_TRANSLATABLE("Keypad", "common logarithm"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: 10 to the power x")},
        {CommandId::Ln, &E::NaturalLog, "ln", "", "natural logarithm (shift: e to the W)",
         CORVEX_TRANSLATABLE("Keypad", "natural logarithm"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: e to the power x")},
        {CommandId::Factorial, &E::Factorial, "x!", "fact", "factorial (shift: pi)",
         CORVEX_TRANSLATABLE("Keypad", "factorial"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: pi")},
        {CommandId::ToHours, &E::ToHours, "->hr", "hr", "H.MS to hours (shift: hours to H.MS)",
         CORVEX_TRANSLATABLE("Keypad", "to hours"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: to hours, minutes, seconds")},
        {CommandId::Sin, &E::Sine, "sin", "", "sine (shift: inverse; after HYP: hyperbolic)",
         CORVEX_TRANSLATABLE("Keypad", "sine"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: inverse sine")},
        {CommandId::Cos, &E::Cosine, "cos", "", "cosine (shift: inverse; after HYP: hyperbolic)",
         CORVEX_TRANSLATABLE("Keypad", "cosine"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: inverse cosine")},
        {CommandId::Tan, &E::Tangent, "tan", "", "tangent (shift: inverse; after HYP: hyperbolic)",
         CORVEX_TRANSLATABLE("Keypad", "tangent"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: inverse tangent")},
        {CommandId::ToRadians, &E::ToRadians, "->rd", "rd",
         "degrees to radians (shift: radians to degrees)",
         CORVEX_TRANSLATABLE("Keypad", "to radians"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: to degrees")},
        {CommandId::SquareRoot, &E::SquareRoot, "sqrt", "", "square root (shift: square)",
         CORVEX_TRANSLATABLE("Keypad", "square root"),
         CORVEX_TRANSLATABLE("Keypad", "with Shift: square")},
        {CommandId::Exponent, &E::Exponent, "eex", "", "W times a power of ten (exponent dialog)",
         CORVEX_TRANSLATABLE("Keypad", "exponent"), ""},
        {CommandId::Store, &E::Store, "sto", "", "store W into a register (Store dialog)",
         CORVEX_TRANSLATABLE("Keypad", "store"), ""},
        {CommandId::Recall, &E::Recall, "rcl", "", "recall a register into W (Recall dialog)",
         CORVEX_TRANSLATABLE("Keypad", "recall"), ""},
        {CommandId::Prefs, &E::Preferences, "prefs", "",
         "angle mode, display type, decimals (Preferences dialog)",
         CORVEX_TRANSLATABLE("Keypad", "preferences"), ""},
        {CommandId::About, &E::About, "about", "", "the About box",
         CORVEX_TRANSLATABLE("Keypad", "about"), ""},
        // clang-format on
    };
};

// The span refers to a static array, so it stays valid for the whole run and callers may keep it,
// or pointers into it.
std::span<const CalcCommand> CalcCommands() {
    return CommandTable::kRows;
}

// Compares the whole 16-bit id, unlike HandlerFor, which goes by the low 8 bits. Digits and the
// point have rows too, so a non-null result can still carry a null handler.
const CalcCommand* FindCommand(CommandId id) {
    for (const CalcCommand& c : CommandTable::kRows)
        if (c.id == id)
            return &c;
    // Reached for ids without a row, such as F1Key (112).
    return nullptr;
}

// The match is exact and case-sensitive: "fact" and "x!" both give Factorial, while "FACT" gives
// nullopt.
std::optional<CommandId> CommandByName(std::string_view name) {
    // Rows without a name or alias hold empty strings there, so an empty argument would otherwise
    // match the first row and come back as Point.
    if (name.empty())
        return std::nullopt;
    for (const CalcCommand& c : CommandTable::kRows)
        if (c.name == name || c.alias == name)
            return c.id;
    return std::nullopt;
}

// Works through the text word by word, consuming `keys` from the front. "1.5 enter 2 x!" gives the
// ids 49, 46, 53, 13, 50, 151. An empty or all-blank text gives an empty sequence, not nullopt.
std::optional<std::vector<CommandId>> KeySequence(std::string_view keys) {
    std::vector<CommandId> ids;
    while (true) {
        // Only the space character separates words; a tab becomes part of a word, which then
        // matches no name.
        const auto start = keys.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return ids;
        keys.remove_prefix(start);
        // For the last word find returns npos, and substr then takes all that is left. The word
        // has at least one character, because `keys` now starts with a non-blank.
        const std::string_view word = keys.substr(0, keys.find(' '));
        // The blank after the word stays in `keys` and is skipped at the top of the next pass.
        keys.remove_prefix(word.size());
        // Points are not counted, so "1.2.3" passes as five keys. A word that mixes digits with
        // other characters, such as "1/x", is looked up whole as a name; "12+" therefore fails.
        if (word.find_first_not_of("0123456789.") == std::string_view::npos) {
            // The digit and point keys carry their characters as ids.
            for (char c : word)
                ids.push_back(static_cast<CommandId>(c));
        } else if (const std::optional<CommandId> id = CommandByName(word)) {
            ids.push_back(*id);
        } else {
            // One unknown word rejects the whole sequence, including the keys already collected.
            return std::nullopt;
        }
    }
}

// Turns a command code into its handler by direct indexing instead of a search. The result is null
// for digits, the point and codes without a row, so a caller has to test it before calling through
// it.
CalcEngine::Handler CalcEngine::HandlerFor(std::uint8_t code) {
    // The lambda runs once, at compile time, and leaves a constant table with one slot per
    // possible code.
    static constexpr auto kByCode = [] {
        struct ByCode {
            Handler handler[256] = {};
        } table{};
        // Slots that no row fills keep the null they were initialised with. Sin, for example, puts
        // &E::Sine into slot 208, while slot 112 stays null.
        for (const CalcCommand& c : CommandTable::kRows) {
            table.handler[CommandCode(c.id)] = c.handler;
        }
        return table;
    }();
    // An 8-bit code is at most 255, so it cannot index past the 256 slots.
    return kByCode.handler[code];
}

} // namespace corvex::engine
