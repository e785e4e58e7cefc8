// SPDX-License-Identifier: MIT
// The names of the keypad's command keys, as corvex-cli's tokens and the key
// sequences of the engine's tests and benchmarks write them ("enter", "sin",
// "x!", ...), with their aliases that need no shell quoting ("fact", "swap").
// Digits and points are typed as they stand and have no name here.
#pragma once

#include "calc/engine/command_id.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace corvex {

struct CommandName {
    std::string_view name; // lower case
    CommandId id;
};

// Every name, each command's main name before its aliases.
std::span<const CommandName> CommandNames();

// The command of a lower-case name, or nullopt.
std::optional<CommandId> CommandByName(std::string_view name);

// The keys of a sequence written as words separated by blanks: a word of
// digits and points is one key per character ("12.5" is four keys), any
// other word a command name ("1.5 enter 2 x!"). Nullopt when a word is no
// command name.
std::optional<std::vector<CommandId>> KeySequence(std::string_view keys);

} // namespace corvex
