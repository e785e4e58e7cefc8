// SPDX-License-Identifier: MIT
#include "calc/engine/engine.h"

#include "calc/engine/read_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvex::engine {

// Text that does not fit is cut so that the last place is left for the terminating zero.
void CopyLabel(ModeLabel& label, std::string_view text) {
    const std::size_t n = std::min(text.size(), label.size() - 1);
    std::memcpy(label.data(), text.data(), n);
    label[n] = '\0';
}

CalcEngine::CalcEngine(EngineHost& host) : host_(&host) {
    Reset();
}

void CalcEngine::Reset() {
    displayType = display::DisplayType::Fixed;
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
    // This comes last because it formats W with the stack, digit count and display type set above.
    FormatW();
}

void CalcEngine::Start() {
    Reset();
    host_->ShowDisplayText();
}

// Digits and the point go to the entry; other codes go to their handler. A code without one does
// nothing itself, but FinishCommand still runs and ends a pending shift.
void CalcEngine::Execute(std::uint8_t code) {
    if ((code >= '0' && code <= '9') || code == '.') {
        TypeCharacter(static_cast<char>(code));
    } else if (const Handler handler = HandlerFor(code)) {
        (this->*handler)();
    }
    FinishCommand(code);
}

void CalcEngine::FinishCommand(std::uint8_t code) {
    // Shift lasts for one command: any code but Shift itself switches it off again.
    if (shift && code != CommandCode(CommandId::Shift)) {
        ToggleShift();
    }
    const long double w = stack.w;
    // NaN fails both comparisons, so it needs its own test.
    if (w > kRangeLimit || w < -kRangeLimit || std::isnan(w)) {
        SetError();
    }
    host_->ShowDisplayText();
}

void CalcEngine::ToggleShift() {
    shift = !shift;
    host_->SetShiftIndicator(shift);
}

// Copies from the top down, so no value is overwritten before it has moved; the old T is lost.
void CalcEngine::LiftStack() {
    stack.t = stack.z;
    stack.z = stack.y;
    stack.y = stack.x;
    stack.x = stack.w;
}

// The old Y is discarded and T stays, so W=7, Y=4, Z=5, T=6 leaves X=7, Y=5, Z=6, T=6.
void CalcEngine::DropStack() {
    stack.x = stack.w;
    stack.y = stack.z;
    stack.z = stack.t;
}

void CalcEngine::SetError() {
    stack.w = 0.0L;
    SetEntryText("Error");
    entry.negative = false;
    // With the entry closed, ReadEntry does not try to parse the word as a number.
    entry.open = false;
}

long double CalcEngine::ParseEntry() const {
    const DecimalReading reading = ReadDecimal(entry.text.data());
    double value = reading.value;
    // The flag counts only when the text has no sign of its own, so a number is not negated twice.
    if (entry.negative && !reading.hasSign) {
        value = -value;
    }
    return value;
}

void CalcEngine::FormatW() {
    const display::FormattedNumber shown =
        display::FormatNumber(static_cast<double>(stack.w), digitCount, displayType);
    entry.text = shown.text;
    entry.negative = shown.negative;
}

void CalcEngine::PasteText(std::string_view clip) {
    // Lifting first saves the old W in X before the pasted value replaces it.
    LiftStack();
    SetEntryText(clip.substr(0, std::min(clip.size(), kPasteLimit)));
    // A pasted text is not a typed number: it is read with its own sign. The
    // flag still holds whatever the last formatting or change of sign left
    // there, which says nothing about the pasted text.
    entry.negative = false;
    stack.w = ParseEntry();
    // The display then shows the number as read, not the raw clip.
    FormatW();
    host_->ShowDisplayText();
    entry.open = false;
}

void CalcEngine::SetEntryText(std::string_view text) {
    // A text stops at its first zero byte, like the display field reads it.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    const std::size_t n = std::min(text.size(), entry.text.size() - 1);
    std::memcpy(entry.text.data(), text.data(), n);
    entry.text[n] = '\0';
}

// Shared steps.

void CalcEngine::ReadEntry() {
    if (entry.open) {
        stack.w = ParseEntry();
    }
}

void CalcEngine::PushEntry() {
    if (entry.open) {
        LiftStack();
    }
}

// Reading must come first, because the lift copies W into X: after typing 5, both hold 5. With no
// open entry, neither step does anything.
void CalcEngine::CommitEntry() {
    ReadEntry();
    PushEntry();
}

void CalcEngine::CompleteWithResult() {
    stack.x = stack.w;
    FormatW();
    entry.open = false;
}

// For results that use up a stack level: the drop also puts W in X.
void CalcEngine::CompleteWithDrop() {
    DropStack();
    FormatW();
    entry.open = false;
}

} // namespace corvex::engine
