// SPDX-License-Identifier: MIT
// Which ids reach the engine, and how: clicks at once, accelerator keys and
// menu items after the key has been shown pressed for the hold.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

namespace corvex::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Drives the keypad window with synthetic clicks, key events and menu triggers, then compares the
// ids recorded in keypad->codes with the expected ones. The fixture's modals object counts the
// holds and, through onHold, runs test code while a key is shown pressed; keypad->onCommand runs
// as a command arrives. Cases in a table share one window, so its recorders are cleared before a
// case whose ids are compared. The last test attaches a probe in place of a real viewer and counts
// the refresh commands that follow routing.
TEST_F(KeypadTest, EveryKeyClickedSendsItsIdAtOnce) {
    for (const window::ControlTemplate& c : resources::kKeypadTemplate.controls) {
        // The template also lists controls that are not keys; only the two button kinds are
        // clicked.
        if (c.kind != window::ControlKind::PushButton &&
            c.kind != window::ControlKind::OwnerDrawButton)
            continue;
        SCOPED_TRACE(c.id);
        // The window outlives the loop step: without this reset the second key would be compared
        // with two ids.
        keypad->codes.clear();
        modals.holds = 0;
        QTest::mouseClick(Key(c.id), Qt::LeftButton);
        EXPECT_THAT(keypad->codes, ElementsAre(c.id));
        EXPECT_EQ(modals.holds, 0);
    }
}

// One key stroke and what it must produce. An empty ids means the stroke routes nothing. Type()
// reads only key, mods and text, so a caller that checks the result itself can leave the rest as
// dummies.
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text; // the character the key types, "" for none
    std::vector<int> ids;
    bool held; // the id names a keypad key, shown pressed first
};

// The Qt key code alone does not decide the id; the text and the modifiers count too. Key_D gives
// an id with the text "D" and none with "d", and Key_Slash gives one only with the numeric-pad
// modifier. Rows with a bare number name ids that have no key on the keypad, hence no hold.
const KeyCase kKeys[] = {
    {"digit 5", Qt::Key_5, Qt::NoModifier, "5", Ids("5"), true},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", Ids("enter"), true},
    {"numeric-pad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Ids("enter"), true},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "", Ids("sqrt"), true},
    {"Home", Qt::Key_Home, Qt::NoModifier, "", Ids("log"), true},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "", Ids("sin"), true},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", Ids("bksp"), true},
    {"Up arrow, same id as E", Qt::Key_Up, Qt::NoModifier, "", Ids("eex"), true},
    {"Left arrow, same id as %", Qt::Key_Left, Qt::NoModifier, "", Ids("1/x"), true},
    {"percent character", Qt::Key_Percent, Qt::NoModifier, "%", Ids("1/x"), true},
    {"h without Shift", Qt::Key_H, Qt::NoModifier, "h", Ids("->hr"), true},
    {"capital D", Qt::Key_D, Qt::NoModifier, "D", Ids("->rd"), true},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "\x10", Ids("%"), true},
    {"Ctrl+L", Qt::Key_L, Qt::ControlModifier, "\x0c", Ids("clx"), true},
    {"numeric-pad slash", Qt::Key_Slash, Qt::KeypadModifier, "/", Ids("/"), true},
    {"numeric-pad point", Qt::Key_Period, Qt::KeypadModifier, ".", Ids("."), true},
    {"Shift key", Qt::Key_Shift, Qt::ShiftModifier, "", Ids("shift"), true},
    {"F1, no keypad key", Qt::Key_F1, Qt::NoModifier, "", {112}, false},
    {"F7", Qt::Key_F7, Qt::NoModifier, "", {93}, false},
    {"F12", Qt::Key_F12, Qt::NoModifier, "", {209}, false},
    {"Down arrow, no keypad key", Qt::Key_Down, Qt::NoModifier, "", {40}, false},
    {"capital G", Qt::Key_G, Qt::NoModifier, "G", {247}, false},
    {"underscore", Qt::Key_Underscore, Qt::NoModifier, "_", {95}, false},
    {"lower-case d matches nothing", Qt::Key_D, Qt::NoModifier, "d", {}, false},
    {"main-keyboard slash has no entry", Qt::Key_Slash, Qt::NoModifier, "/", {}, false},
    {"main-keyboard plus has no entry", Qt::Key_Plus, Qt::NoModifier, "+", {}, false},
    {"F10 has no entry", Qt::Key_F10, Qt::NoModifier, "", {}, false},
    {"Shift+H matches only without Shift", Qt::Key_H, Qt::ShiftModifier, "H", {}, false},
    // No entry holds Alt: the button's mnemonic clicks it, with no hold.
    {"Alt+S, the Sto mnemonic", Qt::Key_S, Qt::AltModifier, "", Ids("sto"), false},
    {"Alt+P, the Prefs mnemonic", Qt::Key_P, Qt::AltModifier, "", Ids("prefs"), false},
};

// Builds the events by hand so that the table sets the text independently of the key code, such as
// "\x10" for Ctrl+P. sendEvent delivers before it returns and takes no ownership, so the events
// can live on the stack and callers can check the outcome at once.
void Type(QWidget* target, const KeyCase& k) {
    const QString text = QString::fromLatin1(k.text);
    QKeyEvent press(QEvent::KeyPress, k.key, k.mods, text);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.mods, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

TEST_F(KeypadTest, AcceleratorKeysSendTheirIdsAfterTheHold) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.what);
        keypad->codes.clear();
        modals.holds = 0;
        Type(FocusWidget(), k);
        // An empty list matches only an empty recording, so the rows without ids prove that
        // nothing was sent.
        EXPECT_THAT(keypad->codes, ElementsAreArray(k.ids));
        // Exactly one hold per stroke: the press starts it and the release must not start another.
        EXPECT_EQ(modals.holds, k.held ? 1 : 0);
    }
}

// Nothing is cleared between the strokes, so the order is checked as well. "D" carries the Shift
// modifier here and none in the table; it gives the same id both ways, unlike "H", which matches
// nothing with Shift.
TEST_F(KeypadTest, ShiftedCharacterArrivesAfterTheShiftKey) {
    Type(FocusWidget(), {"Shift", Qt::Key_Shift, Qt::ShiftModifier, "", {}, false});
    Type(FocusWidget(), {"D", Qt::Key_D, Qt::ShiftModifier, "D", {}, false});
    EXPECT_THAT(keypad->codes, ElementsAreArray(Ids("shift ->rd")));
}

TEST_F(KeypadTest, KeysTypedInTheStackViewerStillDriveTheKeypad) {
    auto* viewer = new display::StackViewer(keypad->Engine(), keypad);
    ASSERT_TRUE(viewer->Create());
    QWidget* other = viewer->Window();
    QApplication::setActiveWindow(other);
    // Activation is only requested by the call above and takes effect through the event loop, so
    // the keys must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    QTest::keyClick(other, Qt::Key_7, Qt::NoModifier);
    QTest::keyClick(other, Qt::Key_Return, Qt::NoModifier);
    EXPECT_THAT(keypad->codes, ElementsAreArray(Ids("7 enter")));
    viewer->Destroy();
}

// The two keys cover both ways of going astray: 7 would type into the edit, while Down inserts no
// text but has an id of its own, 40, and would show up in the codes if the keypad took it.
TEST_F(KeypadTest, KeysTypedInTheHelpViewerStayThere) {
    // The help viewer is a window of its own kind, not one of the keypad's.
    QLineEdit help;
    help.show();
    QApplication::setActiveWindow(&help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(&help, Qt::Key_7, Qt::NoModifier);
    QTest::keyClick(&help, Qt::Key_Down, Qt::NoModifier);
    EXPECT_TRUE(keypad->codes.empty());
    EXPECT_EQ(help.text(), "7");
}

TEST_F(KeypadTest, TheHoldShowsTheKeyDownDropsInputAndPrecedesTheEngine) {
    QAbstractButton* five = static_cast<QAbstractButton*>(Key("5"));
    bool downDuringHold = false;
    modals.onHold = [&](window::Dialog&) {
        downDuringHold = five->isDown();
        // Neither a key nor a click becomes a command while the hold lasts.
        QTest::keyClick(FocusWidget(), Qt::Key_7);
        QTest::mouseClick(Key("8"), Qt::LeftButton);
    };
    // Both flags start at the value that fails the test, so a hook that never runs is noticed too.
    bool downWhenEngineRuns = true;
    keypad->onCommand = [&](int) { downWhenEngineRuns = five->isDown(); };

    QTest::keyClick(FocusWidget(), Qt::Key_5);

    EXPECT_TRUE(downDuringHold);
    EXPECT_FALSE(downWhenEngineRuns);
    EXPECT_FALSE(five->isDown());
    // The 5 alone: the 7 and 8 sent during the hold are neither acted on nor replayed by the time
    // the key click returns.
    EXPECT_THAT(keypad->codes, ElementsAreArray(Ids("5")));
}

TEST_F(KeypadTest, OwnerDrawnKeysShowTheirPressedFaceDuringTheHold) {
    // The released ENTER and square-root faces have a white bevel inside the
    // frame; the pressed faces a grey shadow.
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    for (auto [key, id] : {std::pair{Qt::Key_Return, 13}, std::pair{Qt::Key_Insert, 207}}) {
        SCOPED_TRACE(id);
        QColor during;
        modals.onHold = [&](window::Dialog&) {
            // The face has to be grabbed inside the hold, because the key is up again when
            // keyClick returns. If no hold ran, the colour would stay invalid and differ from
            // grey.
            during = Key(id)->grab().toImage().pixelColor(1, 1);
        };
        QTest::keyClick(FocusWidget(), key);
        EXPECT_EQ(during, grey);
        EXPECT_EQ(Key(id)->grab().toImage().pixelColor(1, 1), white);
    }
}

// On an owner-drawn key the second press arrives as a double-click notification, which sends no
// id, so ENTER is recorded once. An ordinary button treats it as another click, so 5 is recorded
// twice.
TEST_F(KeypadTest, DoubleClickGivesOneCommandOnOwnerDrawnKeysAndTwoOnOthers) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"enter", Ids("enter")},
        {"sqrt", Ids("sqrt")},
        {"5", Ids("5 5")},
        {"x<>y", Ids("x<>y x<>y")},
    };
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        keypad->codes.clear();
        // The platform's sequence: press, release, double-click, release.
        QTest::mouseClick(Key(id), Qt::LeftButton);
        QTest::mouseDClick(Key(id), Qt::LeftButton);
        // A Qt button reports its click on release, so the second 5 depends on this call.
        QTest::mouseRelease(Key(id), Qt::LeftButton);
        EXPECT_THAT(keypad->codes, ElementsAreArray(expected));
    }
}

TEST_F(KeypadTest, MenuItemsWithoutResponsesAreRoutedWithoutAHold) {
    // About has no keypad key: no hold, and the engine gets 65.
    keypad->MenuItem(resources::kAboutCommandId)->trigger();
    EXPECT_THAT(keypad->codes, ElementsAreArray(Ids("about")));
    EXPECT_EQ(modals.holds, 0);

    keypad->codes.clear();
    for (int id :
         {resources::kCopyCommandId, resources::kPasteCommandId, resources::kStackViewerCommandId,
          resources::kHelpIndexCommandId, resources::kUsingHelpCommandId})
        keypad->MenuItem(id)->trigger();
    // The window answers these five items itself, so none of their ids may reach the engine.
    EXPECT_THAT(keypad->codes, IsEmpty());
}

// Counts the refreshes that reach it.
class ViewerProbe : public window::Dialog {
  public:
    ViewerProbe() : window::Dialog(nullptr, "STACK") {}
    int refreshes = 0;

  protected:
    // A command whose id and code are both zero is the refresh signal; anything else is ignored.
    void CommandReceived(const window::Command& command) override {
        if (command.id == 0 && command.code == 0)
            ++refreshes;
    }
};

TEST_F(KeypadTest, AnOpenViewerIsRefreshedAfterEachRoutedCommandOnly) {
    ViewerProbe viewer;
    keypad->AttachStackViewer(&viewer);
    // The keypad needs both the attached pointer and this flag before it refreshes a viewer; the
    // end of the test clears the flag alone to show that.
    display::SetStackViewerOpen(true);

    struct Step {
        const char* what;
        std::function<void()> act;
        int refreshes;
        std::vector<int> codes;
    };
    // A refresh follows routing, not engine work: the double-click and id 300 record no code and
    // still refresh once, while Copy has its own response and refreshes nothing.
    const Step steps[] = {
        {"click", [&] { QTest::mouseClick(Key("5"), Qt::LeftButton); }, 1, Ids("5")},
        {"accelerator", [&] { QTest::keyClick(FocusWidget(), Qt::Key_Home); }, 1, Ids("log")},
        {"second click of an owner-drawn double-click",
         [&] {
             // Sent straight to the window, so the notification is tested without the first click
             // that would come before it.
             keypad->SendCommand({13, window::DoubleClicked, window::CommandSource::Control});
         },
         1,
         {}},
        {"command above 255 without a response",
         [&] {
             keypad->SendCommand({300, 0, window::CommandSource::Menu});
         },
         1,
         {}},
        {"menu item with its own response",
         [&] { keypad->MenuItem(resources::kCopyCommandId)->trigger(); },
         0,
         {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        viewer.refreshes = 0;
        keypad->codes.clear();
        s.act();
        EXPECT_EQ(viewer.refreshes, s.refreshes);
        EXPECT_THAT(keypad->codes, ElementsAreArray(s.codes));
    }

    display::SetStackViewerOpen(false);
    viewer.refreshes = 0;
    QTest::mouseClick(Key("5"), Qt::LeftButton);
    EXPECT_EQ(viewer.refreshes, 0);
    // The probe is a local and dies before the fixture's window, so the keypad must let go of it
    // here.
    keypad->AttachStackViewer(nullptr);
}

} // namespace
} // namespace corvex::testing
