// The command table: which handler carries out each command code. Codes that
// are not listed have no meaning and run only the common end. Digits and the
// point are dispatched before the table is consulted.
#include "calc/engine/engine.h"

namespace corvex {

CalcEngine::Handler CalcEngine::handlerFor(std::uint8_t code) {
    struct Entry {
        CommandId id;
        Handler handler;
    };
    // Commands with a shifted meaning test the prefix themselves.
    static constexpr Entry kCommands[] = {
        {CommandId::Backspace, &CalcEngine::backspace},
        {CommandId::Enter, &CalcEngine::enter},
        {CommandId::Ln, &CalcEngine::naturalLog},
        {CommandId::Tan, &CalcEngine::tangent},
        {CommandId::Cos, &CalcEngine::cosine},
        {CommandId::Log, &CalcEngine::commonLog},
        {CommandId::Reciprocal, &CalcEngine::reciprocal},
        {CommandId::ChangeSign, &CalcEngine::changeSign},
        {CommandId::Multiply, &CalcEngine::multiply},
        {CommandId::Add, &CalcEngine::add},
        {CommandId::Subtract, &CalcEngine::subtract},
        {CommandId::Divide, &CalcEngine::divide},
        {CommandId::About, &CalcEngine::about},
        {CommandId::Exponent, &CalcEngine::exponent},
        {CommandId::Prefs, &CalcEngine::preferences},
        {CommandId::Recall, &CalcEngine::recall},
        {CommandId::Store, &CalcEngine::store},
        {CommandId::Percent, &CalcEngine::percent},
        {CommandId::Factorial, &CalcEngine::factorial},
        {CommandId::Shift, &CalcEngine::shiftKey},
        {CommandId::SwapXY, &CalcEngine::swapXY},
        {CommandId::ToHours, &CalcEngine::toHours},
        {CommandId::SquareRoot, &CalcEngine::squareRoot},
        {CommandId::Sin, &CalcEngine::sine},
        {CommandId::ToRadians, &CalcEngine::toRadians},
        {CommandId::ClearX, &CalcEngine::clearX},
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
