// SPDX-License-Identifier: MIT
// The keypad window's start, its fields, its focus and its closing.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"
#include "platform/help/help_engine.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

namespace corvex::testing {
namespace {

using ::testing::ElementsAre;

// The fields start with the template's own texts, so the display reads "0" although the engine
// already holds "0.0000". An unlit indicator shows a single space, not an empty string.
TEST_F(KeypadTest, FieldsShowTheirTemplateTextsUntilTheFirstCommand) {
    const std::pair<int, const char*> fields[] = {
        {resources::kDisplayId, "0"},       {resources::kAngleLabelId, "Degrees"},
        {resources::kTypeLabelId, "Fixed"}, {resources::kShiftIndicatorId, " "},
        {resources::kHypIndicatorId, " "},
    };
    for (const auto& [id, text] : fields)
        EXPECT_EQ(keypad->ItemText(id), QString::fromLatin1(text)) << id;
    // The engine formatted its zero at once; only a command shows it.
    EXPECT_STREQ(keypad->Engine().entry.text.data(), "0.0000");

    // Set before the clicks because every check below depends on the engine carrying the commands
    // out.
    keypad->runEngine = true;
    QTest::mouseClick(Key("shift"), Qt::LeftButton); // Shift
    // Shift enters no number, yet it is a command, and that is enough to replace the template's
    // "0" with the engine's text.
    EXPECT_EQ(keypad->ItemText(resources::kDisplayId), "0.0000");
    EXPECT_EQ(keypad->ItemText(resources::kShiftIndicatorId), "SHIFT");
    QTest::mouseClick(Key("x<>y"), Qt::LeftButton); // with Shift: HYP
    EXPECT_EQ(keypad->ItemText(resources::kHypIndicatorId), "HYP");
    // Shift lasts for one key: pressing x<>y uses it up, so its field goes back to the space while
    // HYP stays lit.
    EXPECT_EQ(keypad->ItemText(resources::kShiftIndicatorId), " ");
    for (int id : Ids("7.5"))
        QTest::mouseClick(Key(id), Qt::LeftButton);
    // A number being typed is shown as typed, "7.5", without the four decimals that the finished
    // zero has.
    EXPECT_EQ(keypad->ItemText(resources::kDisplayId), "7.5");
}

TEST_F(KeypadTest, ThePointKeyHoldsTheFocusAndSpacePressesIt) {
    EXPECT_EQ(FocusWidget(), Key("."));
    QTest::keyClick(FocusWidget(), Qt::Key_Space);
    // ElementsAre matches the whole list, so a Space that pressed the point key twice, or pressed
    // another key as well, would fail here.
    EXPECT_THAT(keypad->codes, ElementsAre(46));
    EXPECT_EQ(modals.holds, 0);
    // The tab order is the template's: "." then "0".
    QTest::keyClick(FocusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusWidget(), Key("0"));
}

TEST_F(KeypadTest, EveryKeyAndFieldHasASpokenName) {
    for (const window::ControlTemplate& c : resources::kKeypadTemplate.controls) {
        // Each widget is looked up by its id, so template entries with a negative id are passed
        // over.
        if (c.id < 0)
            continue;
        SCOPED_TRACE(c.id);
        const QString name = Key(c.id)->accessibleName();
        // Trimmed because some fields hold only a space: a name copied from such a text would
        // otherwise count as filled.
        EXPECT_FALSE(name.trimmed().isEmpty());
        EXPECT_NE(name, "Text");
    }
    EXPECT_EQ(Key("sqrt")->accessibleName(), "square root");
    EXPECT_EQ(Key("enter")->accessibleName(), "ENTER");
    EXPECT_EQ(Key(400)->accessibleName(), "display");
    EXPECT_EQ(Key("log")->accessibleDescription(), "with Shift: 10 to the power x");

    // Fields describe what they show, as it changes.
    EXPECT_EQ(Key(400)->accessibleDescription(), "0");
    EXPECT_EQ(Key(350)->accessibleDescription(), "Degrees");
    keypad->runEngine = true;
    QTest::mouseClick(Key("shift"), Qt::LeftButton);
    QTest::mouseClick(Key("enter"), Qt::LeftButton);
    // The description must follow the display from the template's "0" to the engine's "0.0000";
    // one set only at creation would still say "0".
    EXPECT_EQ(Key(400)->accessibleDescription(), "0.0000");
    QTest::mouseClick(Key("shift"), Qt::LeftButton);
    EXPECT_EQ(Key(360)->accessibleDescription(), "SHIFT");
}

TEST_F(KeypadTest, EveryWayOfClosingReleasesHelpFirstThenEndsTheWindow) {
    const std::pair<const char*, std::function<void(RecordingWindow*)>> ways[] = {
        {"Exit", [](RecordingWindow* k) { k->MenuItem(resources::kExitCommandId)->trigger(); }},
        {"close button", [](RecordingWindow* k) { k->Window()->close(); }},
        {"Alt+F4",
         [](RecordingWindow* k) {
             QTest::keyClick(k->Window()->focusWidget(), Qt::Key_F4, Qt::AltModifier);
         }},
    };
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        // Each way gets its own application, because closing the keypad ends the run and leaves no
        // main window for the next one.
        RecordingApp own;
        help::HelpEngine* helpEngine = nullptr;
        bool helpWasOpen = false;
        // Run blocks until the keypad closes, so the steps are queued first and happen inside its
        // event loop. The init capture is there because a lambda cannot capture a structured
        // binding by name before C++20.
        QTimer::singleShot(0, [&, close = close] {
            RecordingWindow* k = own.Keypad();
            // Kept outside the lambda and read again after Run, when the main window is already
            // gone, so the help engine has to outlive the keypad.
            helpEngine = k->HelpEngine();
            helpEngine->Call(k->Window(), QString(), help::HelpCommand::HelpOnHelp);
            // Noted while help is still up: without it, the null viewer expected after Run would
            // also pass if help had never opened.
            helpWasOpen = helpEngine->Viewer() != nullptr;
            close(k);
        });
        EXPECT_EQ(own.Run(), 0);
        EXPECT_TRUE(helpWasOpen);
        ASSERT_NE(helpEngine, nullptr);
        EXPECT_EQ(helpEngine->Viewer(), nullptr);
        EXPECT_EQ(own.MainWindow(), nullptr);
    }
}

TEST(CalcAppTest, RunEndsWithStatusZeroWhenTheKeypadCloses) {
    shell::CalcApp app;
    QTimer::singleShot(0, [&] {
        // A failed ASSERT returns from the lambda only, not from the test.
        ASSERT_NE(app.MainWindow(), nullptr);
        app.MainWindow()->MenuItem(resources::kExitCommandId)->trigger();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.MainWindow(), nullptr);
}

TEST(CalcAppTest, ClosingTheKeypadClosesAnOpenViewerAndClearsItsFlag) {
    shell::CalcApp app;
    // QPointer turns null when its widget is destroyed, so the last check tells a destroyed viewer
    // from one that is merely hidden.
    QPointer<QWidget> viewerWindow;
    QTimer::singleShot(0, [&] {
        shell::CalcWindow* keypad = app.MainWindow();
        auto* viewer = new display::StackViewer(keypad->Engine(), keypad);
        ASSERT_TRUE(viewer->Create());
        viewerWindow = viewer->Window();
        // The flag is raised by hand so that finding it false after Run shows that closing the
        // keypad cleared it.
        display::SetStackViewerOpen(true);
        keypad->AttachStackViewer(viewer);
        keypad->MenuItem(resources::kExitCommandId)->trigger();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(display::IsStackViewerOpen());
    EXPECT_TRUE(viewerWindow.isNull());
}

TEST(CalcAppTest, AKeypadThatCannotBeMadeIsReportedWithStatusMinusThree) {
    // With an empty catalog there is no template to build the keypad from, which forces the start
    // to fail.
    static const window::ResourceCatalog kNothing{};
    // Has to exist before Run, since the failure's message box appears during that call and is
    // collected in boxes.
    ModalWatch modals;
    shell::CalcApp app(kNothing);
    EXPECT_EQ(app.Run(), shell::CalcApp::kStartFailed);
    ASSERT_EQ(modals.boxes.size(), 1u);
    EXPECT_EQ(modals.boxes[0].text, "Error received: error code = -3\nOK to proceed ?");
    EXPECT_EQ(modals.boxes[0].caption, "Calc");
    EXPECT_EQ(modals.boxes[0].icon, window::MessageIcon::Stop);
    EXPECT_EQ(modals.boxes[0].buttons, window::MessageButtons::YesNo);
    EXPECT_EQ(app.MainWindow(), nullptr);
}

TEST(CalcAppTest, TwoKeypadsAreIndependentCalculators) {
    RecordingApp first;
    RecordingApp second;
    ASSERT_TRUE(first.InitInstance());
    ASSERT_TRUE(second.InitInstance());
    first.Keypad()->runEngine = true;
    second.Keypad()->runEngine = true;
    QTest::mouseClick(first.Keypad()->Item(57), Qt::LeftButton);
    QTest::mouseClick(first.Keypad()->Item(13), Qt::LeftButton);
    // The second keypad needs a command too, or its display would still show the template's "0"
    // instead of its engine's "0.0000".
    QTest::mouseClick(second.Keypad()->Item(246), Qt::LeftButton);
    EXPECT_EQ(first.Keypad()->ItemText(resources::kDisplayId), "9.0000");
    EXPECT_EQ(second.Keypad()->ItemText(resources::kDisplayId), "0.0000");
    EXPECT_EQ(second.Keypad()->Engine().stack.x, 0.0L);
}

} // namespace
} // namespace corvex::testing
