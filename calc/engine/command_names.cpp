// SPDX-License-Identifier: MIT
#include "calc/engine/command_names.h"

namespace corvex {
namespace {

// Translates written key names into command ids. CommandByName looks for an exact, case-sensitive
// match in one table, where an alias is simply another row with the same id. KeySequence splits
// its text into words, spells out numbers key by key and passes other words to CommandByName.
constexpr CommandName kNames[] = {
    {"enter", CommandId::Enter},    {"+", CommandId::Add},           {"-", CommandId::Subtract},
    {"*", CommandId::Multiply},     {"/", CommandId::Divide},        {"%", CommandId::Percent},
    {"chs", CommandId::ChangeSign}, {"1/x", CommandId::Reciprocal},  {"inv", CommandId::Reciprocal},
    {"clx", CommandId::ClearX},     {"bksp", CommandId::Backspace},  {"shift", CommandId::Shift},
    {"x<>y", CommandId::SwapXY},    {"swap", CommandId::SwapXY},     {"log", CommandId::Log},
    {"ln", CommandId::Ln},          {"x!", CommandId::Factorial},    {"fact", CommandId::Factorial},
    {"->hr", CommandId::ToHours},   {"hr", CommandId::ToHours},      {"sin", CommandId::Sin},
    {"cos", CommandId::Cos},        {"tan", CommandId::Tan},         {"->rd", CommandId::ToRadians},
    {"rd", CommandId::ToRadians},   {"sqrt", CommandId::SquareRoot}, {"sto", CommandId::Store},
    {"rcl", CommandId::Recall},     {"eex", CommandId::Exponent},    {"prefs", CommandId::Prefs},
    {"about", CommandId::About},
};

} // namespace

std::span<const CommandName> CommandNames() {
    return kNames;
}

std::optional<CommandId> CommandByName(std::string_view name) {
    for (const CommandName& n : kNames)
        if (n.name == name)
            return n.id;
    return std::nullopt;
}

// "1.5 enter" gives the ids 49, 46, 53, 13. Empty or all-blank text gives an empty list, not
// nullopt. Only the space character separates words, so a tab becomes part of a word and makes its
// lookup fail.
std::optional<std::vector<CommandId>> KeySequence(std::string_view keys) {
    std::vector<CommandId> ids;
    while (true) {
        const auto start = keys.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return ids;
        keys.remove_prefix(start);
        // For the last word find returns npos, and substr then takes all that is left.
        const std::string_view word = keys.substr(0, keys.find(' '));
        keys.remove_prefix(word.size());
        // A signed number such as "-5" is not matched here and is no name either; it is written "5
        // chs".
        if (word.find_first_not_of("0123456789.") == std::string_view::npos) {
            // The digit and point keys carry their characters as ids.
            for (char c : word)
                ids.push_back(static_cast<CommandId>(c));
        } else if (const std::optional<CommandId> id = CommandByName(word)) {
            ids.push_back(*id);
        } else {
            // One unknown word discards the keys gathered so far, so a caller never gets a partial
            // sequence.
            return std::nullopt;
        }
    }
}

} // namespace corvex
