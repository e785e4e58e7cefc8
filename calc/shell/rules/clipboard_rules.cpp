// SPDX-License-Identifier: MIT
#include "calc/shell/rules/clipboard_rules.h"

#include "calc/engine/read_decimal.h"

namespace corvex::shell {

bool PasteAvailable(ClipboardText clip) {
    if (!clip || PasteBlockSize(*clip) > kPasteBlockLimit) {
        return false;
    }
    // A negative zero ("-0") compares equal to zero and grays the item too.
    return engine::ReadDecimal(*clip).value != 0.0;
}

std::string CopyText(const engine::CalcEngine& engine) {
    return std::string(engine.entry.text.data());
}

bool Paste(engine::CalcEngine& engine, ClipboardText clip) {
    if (!clip) {
        return false;
    }
    engine.PasteText(*clip);
    return true;
}

} // namespace corvex::shell
