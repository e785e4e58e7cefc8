// SPDX-License-Identifier: MIT
// PrefsDialog: the Preferences dialog ("PREF"), where the user picks the
// angle mode, the display type and the digit count. It always opens on Fixed,
// Degrees and 4 digits, whatever the current settings are; OK writes the
// choice into the engine record, Cancel writes nothing.
#pragma once

#include "calc/display/forms/prefs_form.h"
#include "calc/engine/engine.h"
#include "platform/window/dialog.h"

namespace corvex::display {

class PrefsDialog : public window::Dialog {
  public:
    // `parent` is the keypad window; it may be null (a window of its own).
    PrefsDialog(engine::CalcEngine& engine, window::Dialog* parent);

    // Run it with Execute(): window::DialogResult::Ok once OK passed the close check (angleMode,
    // angleLabel, typeLabel, displayType and digitCount are then written),
    // window::DialogResult::Cancel for Cancel, Esc or the close button (nothing written), -1 when
    // the window could not be made. Showing the new labels and the value is
    // the caller's part.

  protected:
    void SetupWindow() override;
    // Refuses an incomplete form with a message box owned by the dialog.
    bool CanClose() override;

  private:
    void DigitFieldNotified();

    PrefsForm form_;
};

} // namespace corvex::display
