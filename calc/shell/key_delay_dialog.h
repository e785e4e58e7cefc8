// SPDX-License-Identifier: MIT
// KeyDelayDialog: the invisible modal dialog that holds a key shown pressed.
// Built from "DELAYDLG", a 1 x 1 child placed outside the keypad's client
// area; while it runs, the keypad takes no clicks and keys typed are lost.
// It ends itself when its timer fires.
#pragma once

#include "platform/window/dialog.h"

namespace corvex::shell {

class KeyDelayDialog : public window::Dialog {
  public:
    KeyDelayDialog(window::Dialog* parent, int holdMilliseconds);

  protected:
    void SetupWindow() override;
    void TimerFired(int timerId) override;

  private:
    // Stops the timer and ends the run (the result is not used).
    void ShutDown();

    int holdMilliseconds_;
    int timerId_ = 0;
};

} // namespace corvex::shell
