// SPDX-License-Identifier: MIT
// RegisterDialog: the Store dialog ("STORE") and the Recall dialog
// ("RECALL"). The user picks one of the twenty registers 00 to 19 (00 at
// first); OK stores W, rounded to double, into it (Store) or sets W to it,
// widened exactly (Recall).
#pragma once

#include "calc/engine/engine.h"
#include "calc/shell/rules/register_form.h"
#include "platform/window/dialog.h"

namespace corvex::shell {

class RegisterDialog : public window::Dialog {
  public:
    // `parent` is the keypad window; it may be null.
    RegisterDialog(engine::CalcEngine& engine, RegisterAction action, window::Dialog* parent);

    // Run it with Execute(): window::DialogResult::Ok once the register (or
    // W) is written, window::DialogResult::Cancel for Cancel, Esc or the
    // close button (nothing written), -1 when the window could not be made.

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    int firstRegisterId_;
    RegisterForm form_;
};

} // namespace corvex::shell
