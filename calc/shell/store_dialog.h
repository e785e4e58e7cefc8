// SPDX-License-Identifier: MIT
// StoreDialog: the Store dialog ("STORE"). The user picks one of the twenty
// registers 00 to 19 (00 at first); OK stores W, rounded to double, into it.
#pragma once

#include "calc/engine/engine.h"
#include "calc/shell/register_form.h"
#include "platform/window/dialog.h"

namespace corvex {

class StoreDialog : public window::Dialog {
  public:
    // `parent` is the keypad window; it may be null.
    StoreDialog(CalcEngine& engine, window::Dialog* parent);

    // Run it with Execute(): window::DialogResult::Ok once the register is written,
    // window::DialogResult::Cancel for Cancel, Esc or the close button (no register written), -1
    // when the window could not be made.

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    StoreForm form_;
};

} // namespace corvex
