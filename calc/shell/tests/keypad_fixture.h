// SPDX-License-Identifier: MIT
// The keypad window as the program makes it, with a seam on the one place
// where routed commands reach the engine, and a watch on every modal run
// (message boxes are answered OK and recorded; dialogs get a script).
#pragma once

#include "calc/engine/command_table.h"
#include "calc/resources/calc_resources.h"
#include "calc/shell/calc_app.h"
#include "calc/shell/calc_window.h"
#include "platform/window/modal_observer.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace corvex::testing {

// The ids of the keys of a sequence written by command names ("7 enter sin").
inline std::vector<int> Ids(std::string_view keys) {
    std::vector<int> ids;
    const std::vector<engine::CommandId> sequence = engine::KeySequence(keys).value();
    for (engine::CommandId id : sequence)
        ids.push_back(static_cast<int>(id));
    return ids;
}

// Records each engine command; passes it on to the engine only when asked,
// so that keys which open dialogs can be routed without running them.
class RecordingWindow : public shell::CalcWindow {
  public:
    std::vector<int> codes;
    bool runEngine = false;
    std::function<void(int code)> onCommand; // called as the command arrives

  protected:
    void RunEngineCommand(std::uint8_t code) override {
        codes.push_back(code);
        if (onCommand)
            onCommand(code);
        if (runEngine)
            shell::CalcWindow::RunEngineCommand(code);
    }
};

class RecordingApp : public shell::CalcApp {
  public:
    using shell::CalcApp::CalcApp;
    RecordingWindow* Keypad() const { return static_cast<RecordingWindow*>(MainWindow()); }

  protected:
    shell::CalcWindow* MakeMainWindow() override { return new RecordingWindow; }
};

class ModalWatch : public window::ModalObserver {
  public:
    ModalWatch() { window::SetModalObserver(this); }
    ~ModalWatch() override { window::SetModalObserver(nullptr); }

    std::vector<window::MessageBoxRequest> boxes;
    int holds = 0; // runs of the key hold
    // Script for every other modal dialog; without one the dialog is
    // cancelled.
    std::function<void(window::Dialog&)> onDialog;
    std::function<void(window::Dialog&)> onHold;

    std::optional<int> MessageBoxOpening(const window::MessageBoxRequest& request) override {
        boxes.push_back(request);
        return window::DialogResult::Ok;
    }
    void DialogRunning(window::Dialog& dialog) override {
        if (dialog.Template().name == "DELAYDLG") {
            ++holds;
            if (onHold)
                onHold(dialog);
        } else if (onDialog) {
            onDialog(dialog);
        } else {
            dialog.EndDialog(window::DialogResult::Cancel);
        }
    }
};

inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class KeypadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance());
        keypad = app.Keypad();
        QApplication::setActiveWindow(keypad->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(keypad->Window()));
    }

    // Where the keyboard's keys arrive: the widget holding the focus.
    QWidget* FocusWidget() const {
        QWidget* w = keypad->Window()->focusWidget();
        return w ? w : keypad->Window();
    }

    QWidget* Key(int id) const { return keypad->Item(id); }
    // The key of a command name or a digit ("sin", "5").
    QWidget* Key(std::string_view name) const { return keypad->Item(Ids(name).at(0)); }

    RecordingApp app;
    RecordingWindow* keypad = nullptr;
    ModalWatch modals;
};

} // namespace corvex::testing
