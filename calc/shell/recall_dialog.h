// SPDX-License-Identifier: MIT
// RecallDialog: the Recall dialog ("RECALL"). The user picks one of the
// twenty registers 00 to 19 (00 at first); OK sets W to it, widened exactly.
#pragma once

#include "calc/engine/engine.h"
#include "calc/shell/register_form.h"
#include "platform/window/dialog.h"

namespace corvex {

class RecallDialog : public window::Dialog {
  public:
    // `parent` is the keypad window; it may be null.
    RecallDialog(CalcEngine& engine, window::Dialog* parent);

    // Run it with Execute(): window::DialogResult::Ok once W is written,
    // window::DialogResult::Cancel for Cancel, Esc or the close button (W untouched), -1 when the
    // window could not be made.

  protected:
    void SetupWindow() override;
    bool CanClose() override;

  private:
    RecallForm form_;
};

} // namespace corvex
