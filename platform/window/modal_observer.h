// SPDX-License-Identifier: MIT
#pragma once

// A hook into every modal run of the window layer, so that tests (and tools
// that drive the program) can see and answer message boxes and dialogs
// without a person at the screen.

#include "platform/window/message_box.h"

#include <optional>

namespace corvex::window {

class Dialog;

class ModalObserver {
  public:
    virtual ~ModalObserver() = default;

    // A message box is about to be shown. An answer (DialogResult::Ok, DialogResult::Yes,
    // DialogResult::No) is returned to the caller at once and no box appears; nullopt shows it.
    virtual std::optional<int> MessageBoxOpening(const MessageBoxRequest& request) = 0;

    // A modal dialog is running: its window exists, has been set up and is
    // shown, and its loop has started. Called once per run, from inside the
    // loop; the observer may drive the dialog's widgets or end it.
    virtual void DialogRunning(Dialog& dialog) = 0;
};

// The observer in force, or nullptr. Not owned.
void SetModalObserver(ModalObserver* observer);
ModalObserver* CurrentModalObserver();

} // namespace corvex::window
