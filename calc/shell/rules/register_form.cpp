// SPDX-License-Identifier: MIT
#include "calc/shell/rules/register_form.h"

#include <algorithm>

namespace corvex::shell {

// Pick keeps a single mark in chosen_, and CloseCheck and Picked find the register by scanning for
// it. Store takes its value at the pick, while Recall reads the register only at OK. With no mark
// set, CloseCheck writes nothing.
void RegisterForm::Pick(int k) {
    if (k < 0 || k >= static_cast<int>(engine::kRegisterCount)) {
        // Leaves before the marks are cleared, so an index such as 20 keeps the earlier pick.
        return;
    }
    chosen_.fill(0);
    if (action_ == RegisterAction::Store) {
        candidates_[k] = static_cast<double>(engine_->stack.w);
    }
    chosen_[k] = 1;
}

void RegisterForm::CloseCheck() {
    for (std::size_t k = 0; k < engine::kRegisterCount; ++k) {
        if (chosen_[k] != 1) {
            continue;
        }
        if (action_ == RegisterAction::Store) {
            engine_->registers[k] = candidates_[k];
        } else {
            engine_->stack.w = static_cast<long double>(engine_->registers[k]);
        }
    }
}

int RegisterForm::Picked() const {
    const auto it = std::find(chosen_.begin(), chosen_.end(), 1);
    return it == chosen_.end() ? -1 : static_cast<int>(it - chosen_.begin());
}

} // namespace corvex::shell
