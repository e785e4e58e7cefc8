// SPDX-License-Identifier: MIT
#include "calc/shell/key_delay_dialog.h"

namespace corvex::shell {
namespace {

constexpr int kHoldTimer = 1;

} // namespace

KeyDelayDialog::KeyDelayDialog(window::Dialog* parent, int holdMilliseconds)
    : window::Dialog(parent, "DELAYDLG"), holdMilliseconds_(holdMilliseconds) {}

void KeyDelayDialog::SetupWindow() {
    timerId_ = StartTimer(kHoldTimer, holdMilliseconds_);
    // Without a timer nothing would end the hold: it ends at once instead.
    if (timerId_ == 0)
        ShutDown();
}

void KeyDelayDialog::TimerFired(int timerId) {
    if (timerId == timerId_)
        ShutDown();
}

void KeyDelayDialog::ShutDown() {
    if (timerId_ != 0)
        StopTimer(timerId_);
    timerId_ = 0;
    EndDialog(window::DialogResult::Cancel);
}

} // namespace corvex::shell
