// SPDX-License-Identifier: MIT
#include "progman/progman_hooks.h"

#include "progman/progman_window.h"

#include <QCoreApplication>
#include <QTimer>

namespace corvex::progman {

// Hands a DDE client's requests on to the command interpreter and the window; the window calls do
// nothing while no window is set.
dde::Answer ProgmanHooks::Execute(const QString& command) {
    const bool accepted = pm_.Execute(command);
    // Queued through the event loop, so this call returns its answer before the quit runs.
    if (pm_.ExitRequested())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return dde::Answer::Ack(accepted);
}

void ProgmanHooks::BringToTop() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

void ProgmanHooks::Restore() {
    if (window_)
        window_->showNormal();
}

void ProgmanHooks::SetEnabled(bool enabled) {
    if (window_)
        window_->setEnabled(enabled);
}

} // namespace corvex::progman
