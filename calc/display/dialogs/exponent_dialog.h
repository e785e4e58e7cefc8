// SPDX-License-Identifier: MIT
// ExponentDialog: the exponent dialog of the EEX key ("EEKAMOUSE"). Its
// close check multiplies W by 10 to the power typed (a whole number from -99
// to 99 other than 0) before the dialog ends with OK.
#pragma once

#include "calc/display/forms/exponent_form.h"
#include "calc/engine/engine.h"
#include "platform/window/dialog.h"

namespace corvex::display {

class ExponentDialog : public window::Dialog {
  public:
    // `parent` is the keypad window; it may be null.
    ExponentDialog(engine::CalcEngine& engine, window::Dialog* parent);

    // Run it with Execute(): window::DialogResult::Ok once W has been scaled,
    // window::DialogResult::Cancel for Cancel, Esc or the close button (W untouched), -1 when the
    // window could not be made. Switching to Sci, copying W into X and the "Power not selected."
    // message are the EEX command's part.

  protected:
    void SetupWindow() override;
    // Refuses a power out of range with a message box owned by the dialog.
    bool CanClose() override;

  private:
    ExponentForm form_;
};

} // namespace corvex::display
