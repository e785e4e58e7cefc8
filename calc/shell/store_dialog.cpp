// SPDX-License-Identifier: MIT
#include "calc/shell/store_dialog.h"

#include "calc/resources/register_templates.h"

namespace corvex {

StoreDialog::StoreDialog(CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kStoreTemplate), form_(engine) {
    for (int k = 0; k < static_cast<int>(kRegisterCount); ++k)
        RespondToControl(resources::kStoreFirstRegisterId + k, [this, k](const window::Command& c) {
            if (c.code == window::Clicked)
                form_.Pick(k);
        });
}

void StoreDialog::SetupWindow() {
    // Register 00 is marked and picked; the focus goes to the first tab stop,
    // the OK button, so Enter at once stores into 00.
    SetChecked(resources::kStoreFirstRegisterId, true);
    form_.Init();
}

bool StoreDialog::CanClose() {
    form_.CloseCheck();
    return true;
}

} // namespace corvex
