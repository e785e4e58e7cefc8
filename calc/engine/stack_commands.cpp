// The commands that are not mathematical functions: ENTER, the arithmetic
// operations, change sign, Clx, exchange, the prefixes and the commands that
// run a dialog through the host.
#include "calc/engine/engine.h"

#include <cmath>
#include <utility>

namespace corvex {

void CalcEngine::enter() {
    readEntry();
    // Also without a typed number: the shown value is then duplicated.
    liftStack();
    formatW();
    entry.open = false;
}

void CalcEngine::add() {
    commitEntry();
    stack.w = stack.y + stack.w;
    completeWithDrop();
}

void CalcEngine::subtract() {
    commitEntry();
    stack.w = stack.y - stack.w;
    completeWithDrop();
}

void CalcEngine::multiply() {
    commitEntry();
    stack.w = stack.y * stack.w;
    completeWithDrop();
}

void CalcEngine::divide() {
    readEntry();
    if (stack.w == 0.0L || std::isnan(stack.w)) {
        // The typed divisor has been read but not pushed.
        setError();
        return;
    }
    pushEntry();
    stack.w = stack.y / stack.w;
    completeWithDrop();
}

void CalcEngine::percent() {
    if (shift) {
        power();
        return;
    }
    commitEntry();
    stack.w = (stack.w / 100) * stack.y;
    completeWithDrop();
}

void CalcEngine::changeSign() {
    commitEntry();
    stack.w = -stack.w;
    completeWithResult();
    entry.negative = !entry.negative;
}

void CalcEngine::clearX() {
    // The entry keeps its state: an open entry continues from the formatted
    // zero, and reads as 0 if nothing is appended.
    stack.w = 0.0L;
    formatW();
}

void CalcEngine::swapXY() {
    if (shift) {
        hyp = true;
        host_->setHypIndicator(true);
        return;
    }
    commitEntry();
    std::swap(stack.w, stack.y);
    completeWithResult();
}

void CalcEngine::shiftKey() {
    toggleShift();
}

void CalcEngine::exponent() {
    if (entry.open) {
        stack.w = parseEntry();
        liftStack();
        entry.open = false;
    }
    if (host_->runExponentDialog() == DialogResult::Ok) {
        // The type label is not updated: the field keeps its old text.
        displayType = DisplayType::Sci;
        stack.x = stack.w;
        formatW();
    } else {
        host_->showMessage("Power not selected.", "EEX", MessageIcon::Information);
    }
}

void CalcEngine::preferences() {
    if (host_->runPreferencesDialog() != DialogResult::Ok) {
        return;
    }
    host_->setModeLabels(angleLabel.data(), typeLabel.data());
    // An open entry stays open, continuing from the newly formatted W.
    formatW();
}

void CalcEngine::store() {
    commitEntry();
    formatW();
    stack.x = stack.w;
    entry.open = false;
    host_->runStoreDialog();
}

void CalcEngine::recall() {
    if (host_->runRecallDialog() != DialogResult::Ok) {
        return;
    }
    // W holds the recalled value; a number being typed is dropped unread.
    liftStack();
    formatW();
    entry.open = false;
}

void CalcEngine::about() {
    host_->runAboutDialog();
}

} // namespace corvex
