// SPDX-License-Identifier: MIT
// A dialog's timers: numbered by the dialog, fired to its TimerFired(),
// stopped when its window ends.

#include "platform/window/dialog_internals.h"

#include <QTimerEvent>

namespace corvex::window {

// Ties the dialog's timer numbers to Qt's timer ids through the map qtOf, which starting, stopping
// and firing share. A Qt event is looked up by its Qt id and passed on under the dialog's number.
// The search ends right after that call, because TimerFired() may start or stop timers and so
// change the map.
void DialogInternals::TimerHost::timerEvent(QTimerEvent* event) {
    for (const auto& [ours, qt] : qtOf)
        if (qt == event->timerId()) {
            CallGuard guard(owner_);
            owner_->TimerFired(ours);
            return;
        }
}

void DialogInternals::TimerHost::StopAll() {
    for (const auto& [ours, qt] : qtOf)
        killTimer(qt);
    qtOf.clear();
}

int Dialog::StartTimer(int timerId, int milliseconds) {
    // 0 reports failure, so it can't serve as a timer number.
    if (timerId == 0 || !HasWindow() || ended_)
        return 0;
    // A number already running is restarted; otherwise its old Qt timer would run on with no entry
    // to stop it by.
    StopTimer(timerId);
    const int qt = in_->timers.startTimer(milliseconds);
    if (qt == 0)
        return 0;
    in_->timers.qtOf[timerId] = qt;
    return timerId;
}

void Dialog::StopTimer(int timerId) {
    auto it = in_->timers.qtOf.find(timerId);
    if (it == in_->timers.qtOf.end())
        return;
    in_->timers.killTimer(it->second);
    in_->timers.qtOf.erase(it);
}

} // namespace corvex::window
