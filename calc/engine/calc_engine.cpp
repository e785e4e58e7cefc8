#include "calc/engine/engine.h"

#include "calc/engine/read_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvex {

void CopyLabel(ModeLabel& label, std::string_view text) {
    const std::size_t n = std::min(text.size(), label.size() - 1);
    std::memcpy(label.data(), text.data(), n);
    label[n] = '\0';
}

CalcEngine::CalcEngine(EngineHost& host) : host_(&host) {
    reset();
}

void CalcEngine::reset() {
    displayType = DisplayType::Fixed;
    digitCount = 4;
    registers.fill(0.0);
    angleMode = AngleMode::Degrees;
    entry.open = false;
    shift = false;
    hyp = false;
    stack = RpnStack{};
    entry.negative = false;
    angleLabel = ModeLabel{};
    typeLabel = ModeLabel{};
    formatW();
}

void CalcEngine::start() {
    reset();
    host_->ShowDisplayText();
}

void CalcEngine::execute(std::uint8_t code) {
    if ((code >= '0' && code <= '9') || code == '.') {
        typeCharacter(static_cast<char>(code));
    } else if (const Handler handler = handlerFor(code)) {
        (this->*handler)();
    }
    finishCommand(code);
}

void CalcEngine::finishCommand(std::uint8_t code) {
    if (shift && code != CommandCode(CommandId::Shift)) {
        toggleShift();
    }
    const long double w = stack.w;
    if (w > kRangeLimit || w < -kRangeLimit || std::isnan(w)) {
        setError();
    }
    host_->ShowDisplayText();
}

void CalcEngine::toggleShift() {
    shift = !shift;
    host_->setShiftIndicator(shift);
}

void CalcEngine::liftStack() {
    stack.t = stack.z;
    stack.z = stack.y;
    stack.y = stack.x;
    stack.x = stack.w;
}

void CalcEngine::dropStack() {
    stack.x = stack.w;
    stack.y = stack.z;
    stack.z = stack.t;
}

void CalcEngine::setError() {
    stack.w = 0.0L;
    setEntryText("Error");
    entry.negative = false;
    entry.open = false;
}

long double CalcEngine::parseEntry() const {
    const DecimalReading reading = ReadDecimal(entry.text.data());
    double value = reading.value;
    if (entry.negative && !reading.hasSign) {
        value = -value;
    }
    return value;
}

void CalcEngine::formatW() {
    const FormattedNumber shown =
        FormatNumber(static_cast<double>(stack.w), digitCount, displayType);
    entry.text = shown.text;
    entry.negative = shown.negative;
}

void CalcEngine::pasteText(std::string_view clip) {
    liftStack();
    setEntryText(clip.substr(0, std::min(clip.size(), kPasteLimit)));
    // A pasted text is not a typed number: it is read with its own sign. The
    // flag still holds whatever the last formatting or change of sign left
    // there, which says nothing about the pasted text.
    entry.negative = false;
    stack.w = parseEntry();
    formatW();
    host_->ShowDisplayText();
    entry.open = false;
}

void CalcEngine::setEntryText(std::string_view text) {
    // A text stops at its first zero byte, like the display field reads it.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    const std::size_t n = std::min(text.size(), entry.text.size() - 1);
    std::memcpy(entry.text.data(), text.data(), n);
    entry.text[n] = '\0';
}

// Shared steps.

void CalcEngine::readEntry() {
    if (entry.open) {
        stack.w = parseEntry();
    }
}

void CalcEngine::pushEntry() {
    if (entry.open) {
        liftStack();
    }
}

void CalcEngine::commitEntry() {
    readEntry();
    pushEntry();
}

void CalcEngine::completeWithResult() {
    stack.x = stack.w;
    formatW();
    entry.open = false;
}

void CalcEngine::completeWithDrop() {
    dropStack();
    formatW();
    entry.open = false;
}

} // namespace corvex
