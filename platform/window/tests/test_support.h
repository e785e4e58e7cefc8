// SPDX-License-Identifier: MIT
#pragma once

// Helpers for driving windows of the window layer in tests.

#include "platform/window/dialog.h"
#include "platform/window/modal_observer.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <vector>

namespace corvex::window::testing {

// Answers message boxes (recording them) and runs a script once a modal
// dialog is running. Installed for its lifetime.
class ScriptedModals : public ModalObserver {
  public:
    ScriptedModals() { SetModalObserver(this); }
    ~ScriptedModals() override { SetModalObserver(nullptr); }

    std::vector<MessageBoxRequest> boxes;
    int answer = DialogResult::Ok;
    std::function<void(Dialog&)> onDialog;

    std::optional<int> MessageBoxOpening(const MessageBoxRequest& request) override {
        boxes.push_back(request);
        return answer;
    }
    void DialogRunning(Dialog& dialog) override {
        if (onDialog)
            onDialog(dialog);
    }
};

// The widget that holds the focus inside the dialog's window.
inline QWidget* FocusOf(const Dialog& dialog) {
    return dialog.Window() ? dialog.Window()->focusWidget() : nullptr;
}

// Types a key where the dialog's focus is (or on its window).
inline void Key(Dialog& dialog, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = FocusOf(dialog);
    QTest::keyClick(target ? target : dialog.Window(), key, mods);
}

// Lets posted events (deferred deletions, repaints) run.
inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace corvex::window::testing
