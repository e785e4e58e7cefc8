// The names that key sequences in the engine's tests and benchmarks give to
// command keys ("enter", "sin", "x!", ...). Digits and points are typed as
// they stand and need no name.
#pragma once

#include "calc/engine/command_id.h"

#include <optional>
#include <string_view>

namespace corvex::testing {

inline std::optional<CommandId> KeyByName(std::string_view name) {
    struct Named {
        std::string_view name;
        CommandId id;
    };
    static constexpr Named kNames[] = {
        {"enter", CommandId::Enter},     {"+", CommandId::Add},
        {"-", CommandId::Subtract},      {"*", CommandId::Multiply},
        {"/", CommandId::Divide},        {"%", CommandId::Percent},
        {"chs", CommandId::ChangeSign},  {"1/x", CommandId::Reciprocal},
        {"clx", CommandId::ClearX},      {"bksp", CommandId::Backspace},
        {"shift", CommandId::Shift},     {"swap", CommandId::SwapXY},
        {"log", CommandId::Log},         {"ln", CommandId::Ln},
        {"x!", CommandId::Factorial},    {"hr", CommandId::ToHours},
        {"sin", CommandId::Sin},         {"cos", CommandId::Cos},
        {"tan", CommandId::Tan},         {"rd", CommandId::ToRadians},
        {"sqrt", CommandId::SquareRoot}, {"sto", CommandId::Store},
        {"about", CommandId::About},
    };
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.id;
        }
    }
    return std::nullopt;
}

} // namespace corvex::testing
