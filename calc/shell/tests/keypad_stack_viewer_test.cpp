// SPDX-License-Identifier: MIT
// The Stack Viewer as the keypad window opens it from its User menu: rows
// refreshed by routed commands only, one viewer at a time, a fresh one after
// closing, docked at the keypad's top-right corner and following its moves,
// closed with the keypad.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <array>
#include <string>

namespace corvex::testing {
namespace {

namespace ids = resources;
using Rows = std::array<std::string, 5>; // "Last X:", "T:", "Z:", "Y:", "X:"

// Runs the keypad with its engine working and checks the Stack Viewer it opens, comparing the five
// rows as text. Keys go in through Click and Type, menu items through Choose, and the rows are
// read back from the live viewer. Activation, moves and deletion finish through the event loop, so
// the tests wait or settle before checking them. The closing test stands apart from the fixture
// because it runs a whole application until it exits.
class KeypadViewer : public KeypadTest {
  protected:
    void SetUp() override {
        KeypadTest::SetUp();
        // Set after the base SetUp, which has to come before keypad is used. The rows can change
        // only if commands really work the stack.
        keypad->runEngine = true;
    }

    void Click(int id) { QTest::mouseClick(Key(id), Qt::LeftButton); }
    // Uses the character code as the key id: '5' is 53, '.' is 46 and '\r' is 13. Keys outside
    // that scheme, such as Shift at 154, go through Click.
    void Type(std::string_view keys) {
        for (char c : keys)
            Click(c);
    }
    void Choose(int id) { keypad->MenuItem(id)->trigger(); }
    void OpenViewer() { Choose(ids::kStackViewerCommandId); }

    // Asks the open flag first, so the keypad's viewer pointer is not used once the viewer is
    // closed.
    window::Dialog* Viewer() const {
        return display::IsStackViewerOpen() ? keypad->StackViewer() : nullptr;
    }
    // Without an open viewer this gives five empty strings, which match none of the expected rows.
    Rows ViewerRows() const {
        window::Dialog* v = Viewer();
        if (!v)
            return {};
        Rows rows;
        // The order must match Rows. kStackXRowId is the "Last X:" row, while the "X:" row is
        // kStackDisplayRowId.
        const int rowIds[] = {ids::kStackXRowId, ids::kStackTRowId, ids::kStackZRowId,
                              ids::kStackYRowId, ids::kStackDisplayRowId};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = v->ItemText(rowIds[i]).toStdString();
        return rows;
    }
    // Stack Viewer windows on the screen.
    static int ViewerWindows() {
        // Counts real windows by title, independently of the open flag, so a second viewer that
        // the keypad lost track of would still be found.
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Stack Viewer")
                ++n;
        return n;
    }
};

TEST_F(KeypadViewer, RowsFollowTypingResultsAndPreferences) {
    Type("1\r2\r"); // 13, ENTER, is the carriage return
    OpenViewer();
    ASSERT_NE(Viewer(), nullptr);

    struct Step {
        const char* what;
        std::function<void()> act;
        Rows rows;
    };
    // The steps build on each other. After 1 ENTER 2 ENTER, X is 2 and Y is 1; typing 3.5 changes
    // only the X row, and + adds it to the 2, not to the 1, giving 5.5 with Y still 1.
    const Step steps[] = {
        {"opening shows the stack at once",
         [] {},
         {"2.0000", "0.0000", "0.0000", "1.0000", "2.0000"}},
        {"a typed digit shows in the X row only",
         [&] { Type("3"); },
         {"2.0000", "0.0000", "0.0000", "1.0000", "3"}},
        {"the typed number grows key by key",
         [&] { Type(".5"); },
         {"2.0000", "0.0000", "0.0000", "1.0000", "3.5"}},
        {"a result", [&] { Type("+"); }, {"5.5000", "0.0000", "0.0000", "1.0000", "5.5000"}},
        {"Preferences: Sci with 2 digits, at the refresh after the command",
         [&] {
             // Installed before the click because the dialog is operated while the command is
             // still running; the refresh comes once OK has closed it.
             modals.onDialog = [](window::Dialog& d) {
                 QTest::mouseClick(d.Item(ids::kPrefsSciId), Qt::LeftButton);
                 static_cast<QLineEdit*>(d.Item(ids::kPrefsDigitsId))->setText("2");
                 QTest::mouseClick(d.Item(ids::kOkId), Qt::LeftButton);
             };
             Click(80);
         },
         {"5.50E+00", "0.00E+00", "0.00E+00", "1.00E+00", "5.50E+00"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(ViewerRows(), s.rows);
    }
}

TEST_F(KeypadViewer, PasteAndCopyLeaveTheRowsUntilTheNextRoutedCommand) {
    Type("7\r");
    OpenViewer();
    const Rows before = ViewerRows();
    QGuiApplication::clipboard()->setText("2.5");
    Choose(ids::kPasteCommandId);
    Choose(ids::kCopyCommandId);
    EXPECT_EQ(keypad->ItemText(ids::kDisplayId), "2.5000");
    // Paste and Copy have their own responses and send no refresh, so the display already reads
    // 2.5000 while the rows are still the old ones.
    EXPECT_EQ(ViewerRows(), before);

    Click(154); // Shift: routed, so the viewer re-reads the stack
    // The paste had already lifted the stack: 7 moved up to Y and 2.5 took X.
    EXPECT_EQ(ViewerRows(), (Rows{"7.0000", "0.0000", "0.0000", "7.0000", "2.5000"}));
}

TEST_F(KeypadViewer, ASecondStackViewerCommandOnlyActivatesTheOpenOne) {
    const auto active = [](window::Dialog* d) {
        return QTest::qWaitFor(
            [d] { return QGuiApplication::focusWindow() == d->Window()->windowHandle(); });
    };
    OpenViewer();
    window::Dialog* first = Viewer();
    ASSERT_NE(first, nullptr);
    // Takes the focus away from the viewer first; otherwise the last check could pass without the
    // second command doing anything.
    keypad->Activate();
    ASSERT_TRUE(active(keypad));

    OpenViewer();
    EXPECT_EQ(Viewer(), first);
    EXPECT_EQ(ViewerWindows(), 1);
    EXPECT_TRUE(active(first));
}

TEST_F(KeypadViewer, ClosingTheViewerThenChoosingItAgainOpensAFreshOne) {
    OpenViewer();
    // QPointer turns null when the widget is deleted, so deletion can be checked without touching
    // a dead object.
    QPointer<QWidget> firstWindow = Viewer()->Window();
    firstWindow->close(); // its close button
    Settle();
    EXPECT_FALSE(display::IsStackViewerOpen());
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_EQ(ViewerWindows(), 0);

    // Commands while it is closed refresh nothing; the new viewer reads the
    // stack as it stands when it opens.
    Type("4\r9");
    OpenViewer();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(ViewerWindows(), 1);
    // The 9 is still being typed, so it shows as entered and not as 9.0000; the 4 stands in Last X
    // and has not moved to Y.
    EXPECT_EQ(ViewerRows(), (Rows{"4.0000", "0.0000", "0.0000", "0.0000", "9"}));
}

TEST_F(KeypadViewer, OpensAtTheKeypadsTopRightCornerAndFollowsItsMoves) {
    keypad->MoveWindow(QPoint(120, 90));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keypad->WindowRect().topLeft() == QPoint(120, 90); }));

    OpenViewer();
    ASSERT_NE(Viewer(), nullptr);
    const QRect keypadFrame = keypad->WindowRect();
    const QSize viewerSize = Viewer()->WindowRect().size();
    // x() + width() is the first column to the right of the frame; QRect::right() would be one
    // less.
    EXPECT_EQ(Viewer()->WindowRect().topLeft(),
              QPoint(keypadFrame.x() + keypadFrame.width(), keypadFrame.y()));

    for (const QPoint to : {QPoint(300, 200), QPoint(10, 400)}) {
        keypad->MoveWindow(to);
        const auto docked = [&] {
            const QPoint client = keypad->Client()->mapToGlobal(QPoint(0, 0));
            // After a move the place is worked out from the client origin, not the frame: a client
            // at (310, 230) puts the viewer one frame width right of 310, at y = 214.
            return Viewer()->WindowRect().topLeft() == client + QPoint(keypadFrame.width(), -16);
        };
        EXPECT_TRUE(QTest::qWaitFor(docked)) << to.x() << "," << to.y();
        EXPECT_EQ(Viewer()->WindowRect().size(), viewerSize);
    }

    // Once the viewer is closed, moves leave it alone.
    Viewer()->Window()->close();
    Settle();
    keypad->MoveWindow(QPoint(50, 50));
    Settle();
    EXPECT_FALSE(display::IsStackViewerOpen());
}

TEST(KeypadViewerClosing, TheViewerClosesWithTheKeypad) {
    RecordingApp app;
    QPointer<QWidget> viewerWindow;
    // Fires once Run() is processing events; the keypad is looked up inside, since nothing before
    // Run() has created it.
    QTimer::singleShot(0, [&] {
        RecordingWindow* k = app.Keypad();
        k->MenuItem(ids::kStackViewerCommandId)->trigger();
        // viewerWindow starts out null, so the null check after the run means something only if a
        // viewer did open here.
        ASSERT_TRUE(display::IsStackViewerOpen());
        viewerWindow = k->StackViewer()->Window();
        k->MenuItem(ids::kExitCommandId)->trigger();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_TRUE(viewerWindow.isNull());
    EXPECT_FALSE(display::IsStackViewerOpen());
}

} // namespace
} // namespace corvex::testing
