// SPDX-License-Identifier: MIT
// Closing the keypad while one of its nested loops runs: the window manager's
// close request still reaches the keypad during the key hold (input is
// dropped then, close requests are not).

#include "keypad_fixture.h"
#include "platform/window/modal_state.h"

#include <QAbstractButton>
#include <QTimer>

namespace corvex::testing {
namespace {

// Notes how many modal runs were still going on when it was deleted.
class WatchedWindow : public RecordingWindow {
  public:
    explicit WatchedWindow(int* depthAtDeletion) : depthAtDeletion_(depthAtDeletion) {}
    ~WatchedWindow() override { *depthAtDeletion_ = window::ModalDepth(); }

  private:
    int* depthAtDeletion_;
};

class WatchedApp : public shell::CalcApp {
  public:
    int depthAtDeletion = -1;
    RecordingWindow* keypad() const { return static_cast<RecordingWindow*>(MainWindow()); }

  protected:
    shell::CalcWindow* MakeMainWindow() override { return new WatchedWindow(&depthAtDeletion); }
};

TEST(KeypadClosingTest, ACloseRequestDuringTheHoldEndsItAndTheProgramCleanly) {
    const std::pair<const char*, Qt::Key> keys[] = {
        {"digit key", Qt::Key_5},
        {"owner-drawn ENTER", Qt::Key_Return},
    };
    for (const auto& [what, key] : keys) {
        SCOPED_TRACE(what);
        ModalWatch modals;
        WatchedApp app;
        std::vector<int> ran;
        bool releasedBeforeDeletion = false;
        modals.onHold = [&](window::Dialog&) { app.keypad()->Window()->close(); };
        QTimer::singleShot(0, [&, key = key] {
            RecordingWindow* k = app.keypad();
            k->onCommand = [&](int code) { ran.push_back(code); };
            const int id = key == Qt::Key_5 ? 53 : 13;
            QAbstractButton* button = qobject_cast<QAbstractButton*>(k->Item(id));
            QTest::keyClick(k->Window()->focusWidget(), key);
            // Back from the hold: the keypad object still stands, its key is
            // released, and its window is on its way out.
            releasedBeforeDeletion = app.depthAtDeletion == -1 && button && !button->isDown();
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(modals.holds, 1);
        EXPECT_TRUE(releasedBeforeDeletion);
        // Deleted only after the hold's loop had returned, and the command of
        // the key did not run on the closed keypad.
        EXPECT_EQ(app.depthAtDeletion, 0);
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(app.MainWindow(), nullptr);
    }
}

} // namespace
} // namespace corvex::testing
