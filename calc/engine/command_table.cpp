// SPDX-License-Identifier: MIT
// The command table: which handler carries out each command code. Codes that
// are not listed have no meaning and run only the common end. Digits and the
// point are dispatched before the table is consulted.
#include "calc/engine/engine.h"

namespace corvex {

CalcEngine::Handler CalcEngine::HandlerFor(std::uint8_t code) {
    struct Entry {
        CommandId id;
        Handler handler;
    };
    // Commands with a shifted meaning test the prefix themselves.
    static constexpr Entry kCommands[] = {
        {CommandId::Backspace, &CalcEngine::Backspace},
        {CommandId::Enter, &CalcEngine::Enter},
        {CommandId::Ln, &CalcEngine::NaturalLog},
        {CommandId::Tan, &CalcEngine::Tangent},
        {CommandId::Cos, &CalcEngine::Cosine},
        {CommandId::Log, &CalcEngine::CommonLog},
        {CommandId::Reciprocal, &CalcEngine::Reciprocal},
        {CommandId::ChangeSign, &CalcEngine::ChangeSign},
        {CommandId::Multiply, &CalcEngine::Multiply},
        {CommandId::Add, &CalcEngine::Add},
        {CommandId::Subtract, &CalcEngine::Subtract},
        {CommandId::Divide, &CalcEngine::Divide},
        {CommandId::About, &CalcEngine::About},
        {CommandId::Exponent, &CalcEngine::Exponent},
        {CommandId::Prefs, &CalcEngine::Preferences},
        {CommandId::Recall, &CalcEngine::Recall},
        {CommandId::Store, &CalcEngine::Store},
        {CommandId::Percent, &CalcEngine::Percent},
        {CommandId::Factorial, &CalcEngine::Factorial},
        {CommandId::Shift, &CalcEngine::ShiftKey},
        {CommandId::SwapXY, &CalcEngine::SwapXY},
        {CommandId::ToHours, &CalcEngine::ToHours},
        {CommandId::SquareRoot, &CalcEngine::SquareRoot},
        {CommandId::Sin, &CalcEngine::Sine},
        {CommandId::ToRadians, &CalcEngine::ToRadians},
        {CommandId::ClearX, &CalcEngine::ClearX},
    };
    static constexpr auto kByCode = [] {
        struct ByCode {
            Handler handler[256] = {};
        } table{};
        for (const Entry& e : kCommands) {
            table.handler[CommandCode(e.id)] = e.handler;
        }
        return table;
    }();
    return kByCode.handler[code];
}

} // namespace corvex
