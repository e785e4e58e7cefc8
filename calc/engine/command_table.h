// SPDX-License-Identifier: MIT
// The calculator's commands, one row each: the one place a command's identity
// lives. The engine's dispatch, corvex-cli's tokens and its --help list, the
// test scripts' key names and the keypad's spoken names are all read from
// these rows. Where a key sits and how it looks is the keypad template's.
#pragma once

#include "calc/engine/command_id.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace corvex::engine {

class CalcEngine;

struct CalcCommand {
    CommandId id;
    // What Execute runs for the command; empty for the digit and point keys,
    // which type their character and are dispatched before the table.
    void (CalcEngine::*handler)();
    // corvex-cli's token, lower case ("enter", "x!"); empty for the digit
    // and point keys, which are typed as they stand. The alias is a second
    // token that needs no shell quoting ("fact"), or empty.
    std::string_view name;
    std::string_view alias;
    // The command's line in corvex-cli --help.
    std::string_view help;
    // The name assistive technology reads for the command's key, and what
    // Shift makes of that key (empty when Shift does not change it), each
    // marked CORVEX_TRANSLATABLE("Keypad", ...): the keypad reads them in
    // the user's language.
    std::string_view spoken;
    std::string_view spokenShifted;
};

// Every command, in the order corvex-cli --help lists them.
std::span<const CalcCommand> CalcCommands();

// The row of a command id, or null.
const CalcCommand* FindCommand(CommandId id);

// The command of a lower-case token name or alias, or nullopt.
std::optional<CommandId> CommandByName(std::string_view name);

// The keys of a sequence written as words separated by blanks: a word of
// digits and points is one key per character ("12.5" is four keys), any
// other word a command name ("1.5 enter 2 x!"). Nullopt when a word is no
// command name.
std::optional<std::vector<CommandId>> KeySequence(std::string_view keys);

} // namespace corvex::engine
