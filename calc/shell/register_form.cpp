// SPDX-License-Identifier: MIT
#include "calc/shell/register_form.h"

#include <algorithm>

namespace corvex {
namespace {

// Remembers a picked register and moves a value between it and W only in CloseCheck. Pick clears
// every mark before setting one, so at most one register is marked and CloseCheck writes at most
// once, or not at all before the first pick.
bool IsRegister(int k) {
    return k >= 0 && k < static_cast<int>(kRegisterCount);
}

int Marked(const std::array<std::int16_t, kRegisterCount>& chosen) {
    const auto it = std::find(chosen.begin(), chosen.end(), 1);
    return it == chosen.end() ? -1 : static_cast<int>(it - chosen.begin());
}

} // namespace

void StoreForm::Pick(int k) {
    if (!IsRegister(k)) {
        return;
    }
    chosen_.fill(0);
    // W is read at the pick, so a change of W between here and CloseCheck would not be stored.
    candidates_[k] = static_cast<double>(engine_->stack.w);
    chosen_[k] = 1;
}

void StoreForm::CloseCheck() {
    for (std::size_t k = 0; k < kRegisterCount; ++k) {
        if (chosen_[k] == 1) {
            engine_->registers[k] = candidates_[k];
        }
    }
}

int StoreForm::Picked() const {
    return Marked(chosen_);
}

void RecallForm::Pick(int k) {
    if (!IsRegister(k)) {
        return;
    }
    chosen_.fill(0);
    chosen_[k] = 1;
}

void RecallForm::CloseCheck() {
    for (std::size_t k = 0; k < kRegisterCount; ++k) {
        if (chosen_[k] == 1) {
            // Here the register is read at OK, not at the pick.
            engine_->stack.w = static_cast<long double>(engine_->registers[k]);
        }
    }
}

int RecallForm::Picked() const {
    return Marked(chosen_);
}

} // namespace corvex
