// SPDX-License-Identifier: MIT
#pragma once

// A user at the setup program's windows, for tests: answers message boxes
// from a list (recording each), and acts in each modal dialog by the
// dialog's template name.

#include "platform/window/dialog.h"
#include "platform/window/modal_observer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvex::install::testing {

class ScriptedUser : public window::ModalObserver {
  public:
    ScriptedUser() { window::SetModalObserver(this); }
    ~ScriptedUser() override { window::SetModalObserver(nullptr); }

    // Message boxes seen, as "CAPTION: TEXT".
    std::vector<std::string> boxes;
    std::vector<window::MessageBoxRequest> requests;
    // Answers to the boxes in turn; when empty, OK or No.
    std::deque<int> answers;
    // Acts in the dialog of that template; each run takes the front action.
    std::map<std::string, std::deque<std::function<void(window::Dialog&)>>> dialogs;
    // Templates of the dialogs run, in order.
    std::vector<std::string> runs;

    std::optional<int> MessageBoxOpening(const window::MessageBoxRequest& r) override {
        boxes.push_back(r.caption.toStdString() + ": " + r.text.toStdString());
        requests.push_back(r);
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return r.buttons == window::MessageButtons::Ok ? window::DialogResult::Ok
                                                       : window::DialogResult::No;
    }
    void DialogRunning(window::Dialog& dialog) override {
        const std::string name(dialog.Template().name);
        runs.push_back(name);
        auto& actions = dialogs[name];
        if (actions.empty()) {
            ADD_FAILURE() << "nothing to do in dialog " << name;
            dialog.EndDialog(0);
            return;
        }
        auto action = actions.front();
        actions.pop_front();
        action(dialog);
    }
};

inline void Click(window::Dialog& d, int id) {
    QWidget* w = d.Item(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton);
}

// Replaces an edit's text as typing would.
inline void Type(window::Dialog& d, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(d.Item(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace corvex::install::testing
