// SPDX-License-Identifier: MIT
// The commands that are not mathematical functions: ENTER, the arithmetic
// operations, change sign, Clx, exchange, the prefixes and the commands that
// run a dialog through the host.
#include "calc/engine/engine.h"

#include <cmath>
#include <utility>

namespace corvex::engine {

void CalcEngine::Enter() {
    ReadEntry();
    // Also without a typed number: the shown value is then duplicated.
    LiftStack();
    FormatW();
    entry.open = false;
}

void CalcEngine::Add() {
    CommitEntry();
    stack.w = stack.y + stack.w;
    CompleteWithDrop();
}

void CalcEngine::Subtract() {
    CommitEntry();
    stack.w = stack.y - stack.w;
    CompleteWithDrop();
}

void CalcEngine::Multiply() {
    CommitEntry();
    stack.w = stack.y * stack.w;
    CompleteWithDrop();
}

void CalcEngine::Divide() {
    ReadEntry();
    if (stack.w == 0.0L || std::isnan(stack.w)) {
        // The typed divisor has been read but not pushed.
        SetError();
        return;
    }
    PushEntry();
    stack.w = stack.y / stack.w;
    CompleteWithDrop();
}

void CalcEngine::Percent() {
    if (shift) {
        Power();
        return;
    }
    CommitEntry();
    stack.w = (stack.w / 100) * stack.y;
    CompleteWithDrop();
}

void CalcEngine::ChangeSign() {
    CommitEntry();
    stack.w = -stack.w;
    CompleteWithResult();
    entry.negative = !entry.negative;
}

void CalcEngine::ClearX() {
    // The entry keeps its state: an open entry continues from the formatted
    // zero, and reads as 0 if nothing is appended.
    stack.w = 0.0L;
    FormatW();
}

void CalcEngine::SwapXY() {
    if (shift) {
        hyp = true;
        host_->SetHypIndicator(true);
        return;
    }
    CommitEntry();
    std::swap(stack.w, stack.y);
    CompleteWithResult();
}

void CalcEngine::ShiftKey() {
    ToggleShift();
}

void CalcEngine::Exponent() {
    if (entry.open) {
        stack.w = ParseEntry();
        LiftStack();
        entry.open = false;
    }
    if (host_->RunExponentDialog() == DialogResult::Ok) {
        // The type label is not updated: the field keeps its old text.
        displayType = display::DisplayType::Sci;
        stack.x = stack.w;
        FormatW();
    } else {
        host_->ShowMessage(CORVEX_TRANSLATABLE("Engine", "Power not selected."),
                           CORVEX_TRANSLATABLE("Engine", "EEX"), MessageIcon::Information);
    }
}

void CalcEngine::Preferences() {
    if (host_->RunPreferencesDialog() != DialogResult::Ok) {
        return;
    }
    host_->SetModeLabels(angleLabel.data(), typeLabel.data());
    // An open entry stays open, continuing from the newly formatted W.
    FormatW();
}

void CalcEngine::Store() {
    CommitEntry();
    FormatW();
    stack.x = stack.w;
    entry.open = false;
    host_->RunStoreDialog();
}

void CalcEngine::Recall() {
    if (host_->RunRecallDialog() != DialogResult::Ok) {
        return;
    }
    // W holds the recalled value; a number being typed is dropped unread.
    LiftStack();
    FormatW();
    entry.open = false;
}

void CalcEngine::About() {
    host_->RunAboutDialog();
}

} // namespace corvex::engine
