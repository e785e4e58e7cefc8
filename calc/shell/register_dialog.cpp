// SPDX-License-Identifier: MIT
#include "calc/shell/register_dialog.h"

#include "calc/resources/register_templates.h"

namespace corvex::shell {
namespace {

const window::DialogTemplate& TemplateOf(RegisterAction action) {
    return action == RegisterAction::Store ? resources::kStoreTemplate : resources::kRecallTemplate;
}

int FirstRegisterId(RegisterAction action) {
    return action == RegisterAction::Store ? resources::kStoreFirstRegisterId
                                           : resources::kRecallFirstRegisterId;
}

} // namespace

RegisterDialog::RegisterDialog(engine::CalcEngine& engine, RegisterAction action,
                               window::Dialog* parent)
    : window::Dialog(parent, TemplateOf(action)), firstRegisterId_(FirstRegisterId(action)),
      form_(engine, action) {
    for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k)
        RespondToControl(firstRegisterId_ + k, [this, k](const window::Command& c) {
            if (c.code == window::Clicked)
                form_.Pick(k);
        });
}

void RegisterDialog::SetupWindow() {
    // Register 00 is marked and picked; the focus goes to the first tab stop,
    // the OK button, so Enter at once stores into (or recalls) 00.
    SetChecked(firstRegisterId_, true);
    form_.Init();
}

bool RegisterDialog::CanClose() {
    form_.CloseCheck();
    return true;
}

} // namespace corvex::shell
