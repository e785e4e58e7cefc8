// SPDX-License-Identifier: MIT
// The pump a long task calls between its steps: waiting events handled,
// keys seen first by the hook, the quit request, and posted commands.

#include "platform/window/message_pump.h"

#include "platform/window/dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/tests/test_support.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::window {
namespace {

using enum ControlKind;
using enum DialogStyle;

constexpr ControlTemplate kControls[] = {
    {10, Edit, "", {4, 4, 60, 12}, ControlStyle::TabStop},
};
constexpr DialogTemplate kTemplate = {
    .name = "PUMPED",
    .caption = "Pumped",
    .styles = Popup | Caption | Visible,
    .rect = {0, 0, 80, 30},
    .controls = kControls,
};

// Records the commands that reach it, into a list that outlives it.
class Commands : public Dialog {
  public:
    explicit Commands(std::vector<int>* seen = nullptr) : Dialog(nullptr, kTemplate), seen_(seen) {}

  protected:
    void DefaultCommand(const Command& c) override {
        if (seen_)
            seen_->push_back(c.id);
    }

  private:
    std::vector<int>* seen_;
};

void Post(QWidget* to, Qt::Key key, const QString& text = {}) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

TEST(MessagePump, KeysReachTheHookFirstAndTheOnesItKeepsGoNoFurther) {
    auto* dialog = new Commands;
    ASSERT_TRUE(dialog->Create());
    auto* edit = qobject_cast<QLineEdit*>(dialog->Item(10));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    int f3 = 0;
    const PumpKeyHook hook = [&f3](const QKeyEvent& key) {
        if (key.key() != Qt::Key_F3)
            return false;
        ++f3;
        return true;
    };
    Post(edit, Qt::Key_A, "a");
    Post(edit, Qt::Key_F3);
    Post(edit, Qt::Key_B, "b");
    EXPECT_FALSE(PumpWaitingMessages(hook));
    EXPECT_EQ(f3, 1);
    EXPECT_EQ(edit->text(), "ab");
    // Without the pump the hook hears nothing.
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
    dialog->Destroy();
    testing::Settle();
}

TEST(MessagePump, KeysOfAModalRunStartedInsideThePumpAreTheirs) {
    testing::ScriptedModals modals;
    int hooked = 0;
    const PumpKeyHook hook = [&hooked](const QKeyEvent&) {
        ++hooked;
        return true;
    };
    QString typed;
    modals.onDialog = [&typed](Dialog& d) {
        QTest::keyClick(d.Item(10), Qt::Key_F3);
        QTest::keyClicks(d.Item(10), "xy");
        typed = d.ItemText(10);
        d.EndDialog(1);
    };
    // A modal dialog that handling a waiting event opens keeps its keys.
    QTimer::singleShot(0, [] {
        Dialog modal(nullptr, kTemplate);
        modal.Execute();
    });
    EXPECT_FALSE(PumpWaitingMessages(hook));
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(typed, "xy");
}

TEST(MessagePump, AQuitRequestIsReportedOnce) {
    ClearQuitRequest();
    EXPECT_FALSE(PumpWaitingMessages());
    RequestQuit();
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(PumpWaitingMessages());
    EXPECT_FALSE(PumpWaitingMessages());
    // A request made while the pump works is reported by that same pump.
    QTimer::singleShot(0, [] { RequestQuit(); });
    EXPECT_TRUE(PumpWaitingMessages());
}

TEST(MessagePump, PostedCommandsArriveLaterOrNotAtAll) {
    std::vector<int> seen;
    auto* dialog = new Commands(&seen);
    ASSERT_TRUE(dialog->Create());
    PostCommand(*dialog, {7, 0, CommandSource::Menu});
    EXPECT_TRUE(seen.empty());
    PumpWaitingMessages();
    EXPECT_EQ(seen, (std::vector<int>{7}));
    // A window that ends first takes its posted commands with it.
    PostCommand(*dialog, {8, 0, CommandSource::Menu});
    dialog->Destroy();
    PumpWaitingMessages();
    testing::Settle();
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

} // namespace
} // namespace corvex::window
