// SPDX-License-Identifier: MIT
#include "calc/shell/recall_dialog.h"

#include "calc/resources/register_templates.h"

namespace corvex {

// Turns clicks on the register buttons into picks in form_, which writes to the engine only from
// CanClose. The button ids are consecutive: the first id + 7 picks register 7.
RecallDialog::RecallDialog(CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kRecallTemplate), form_(engine) {
    for (int k = 0; k < static_cast<int>(kRegisterCount); ++k)
        RespondToControl(resources::kRecallFirstRegisterId + k,
                         [this, k](const window::Command& c) {
                             if (c.code == window::Clicked)
                                 form_.Pick(k);
                         });
}

void RecallDialog::SetupWindow() {
    SetChecked(resources::kRecallFirstRegisterId, true);
    // Marks the register whose button was just checked, so OK without a click recalls 00.
    form_.Init();
}

bool RecallDialog::CanClose() {
    form_.CloseCheck();
    return true;
}

} // namespace corvex
