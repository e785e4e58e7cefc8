// SPDX-License-Identifier: MIT
// The keypad window on a real X server with a window manager (openbox), where
// windows get frames of the window manager's own and are placed by it.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/resources/resource_ids.h"
#include "calc/shell/calc_app.h"
#include "calc/shell/calc_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace corvex::shell {
namespace {

namespace ids = resources;

// A window shown and given its frame by the window manager.
bool Framed(QWidget* w) {
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
           w->frameGeometry() != w->geometry();
}

// Where a window's frame has been since it was first painted framed.
class FrameTrail : public QObject {
  public:
    explicit FrameTrail(QWidget* w) : w_(w) { w->installEventFilter(this); }
    std::vector<QPoint> corners;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Paint) && Framed(w_) &&
            (corners.empty() || corners.back() != w_->frameGeometry().topLeft()))
            corners.push_back(w_->frameGeometry().topLeft());
        return false;
    }

  private:
    QWidget* w_;
};

class KeypadOnDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs a real X server";
        display::SetStackViewerOpen(false);
        ASSERT_TRUE(app.InitInstance());
        keypad = app.MainWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(keypad->Window()); }, 30000));
        // The window manager may still move the frame it has just made: the
        // keypad is placed once its frame stays where it is for a while.
        QRect before;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect now = keypad->WindowRect();
                const bool still = now == before;
                before = now;
                if (!still)
                    QTest::qWait(250);
                return still;
            },
            30000));
    }

    CalcApp app;
    CalcWindow* keypad = nullptr;
};

// The viewer's frame has its top-left corner on the keypad frame's top-right
// corner as soon as it is on the screen, and stays there.
TEST_F(KeypadOnDesktop, TheViewersFrameOpensOnTheKeypadFramesCorner) {
    keypad->MenuItem(ids::kStackViewerCommandId)->trigger();
    ASSERT_TRUE(display::IsStackViewerOpen());
    window::Dialog* viewer = keypad->StackViewer();
    FrameTrail trail(viewer->Window());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(viewer->Window()); }, 30000));
    // Let the window manager settle it, should it move it again.
    QTest::qWait(300);
    const QRect frame = keypad->WindowRect();
    const QPoint corner(frame.x() + frame.width(), frame.y());
    EXPECT_EQ(viewer->WindowRect().topLeft(), corner);
    ASSERT_FALSE(trail.corners.empty());
    for (const QPoint& p : trail.corners)
        EXPECT_EQ(p, corner);

    // Moving the keypad takes the viewer along: its frame at the keypad
    // frame's right, 16 pixels above the keypad's client area.
    for (const QPoint to : {QPoint(300, 200), QPoint(40, 300)}) {
        keypad->MoveWindow(to);
        const auto docked = [&] {
            const QPoint client = keypad->Client()->mapToGlobal(QPoint(0, 0));
            return keypad->WindowRect().topLeft() == to &&
                   viewer->WindowRect().topLeft() == client + QPoint(frame.width(), -16);
        };
        EXPECT_TRUE(QTest::qWaitFor(docked, 30000))
            << "keypad at " << keypad->WindowRect().x() << "," << keypad->WindowRect().y()
            << ", viewer at " << viewer->WindowRect().x() << "," << viewer->WindowRect().y();
    }
}

} // namespace
} // namespace corvex::shell
