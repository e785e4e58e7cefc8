// SPDX-License-Identifier: MIT
#include "calc/shell/rules/clipboard_rules.h"

#include "calc/engine/read_decimal.h"

namespace corvex {

bool PasteAvailable(ClipboardText clip) {
    if (!clip || PasteBlockSize(*clip) > kPasteBlockLimit) {
        return false;
    }
    // A negative zero ("-0") compares equal to zero and grays the item too.
    return ReadDecimal(*clip).value != 0.0;
}

std::string CopyText(const CalcEngine& engine) {
    return std::string(engine.entry.text.data());
}

bool Paste(CalcEngine& engine, ClipboardText clip) {
    if (!clip) {
        return false;
    }
    engine.PasteText(*clip);
    return true;
}

} // namespace corvex
