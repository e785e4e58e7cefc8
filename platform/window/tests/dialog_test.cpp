// SPDX-License-Identifier: MIT
// Dialog objects on real widgets: modal ends and the close check, focus and
// the dialog keys, radio groups, response tables, modeless lifetime.

#include "platform/window/dialog.h"

#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace corvex::window {
namespace {

using testing::FocusOf;
using testing::Key;
using testing::ScriptedModals;
using testing::Settle;
using CS = ControlStyle;

// Records what reaches the default handlers and counts close checks.
class Recorder : public Dialog {
  public:
    // Drives dialogs with synthetic keys and clicks and checks their results, focus, notifications
    // and lifetime. Where a modal run is scripted, the test sets onDialog on a ScriptedModals
    // object and calls Execute. The callback acts while the dialog is up and brings the run to its
    // end, and the checks after Execute read what it stored. Modeless dialogs are made with new,
    // shown by Create, and delete themselves after their window ends, with Settle giving that
    // deletion time to happen. Recorder keeps what no response answered, and its deleted flag
    // lives in the test so that it can be read once the object has gone.
    Recorder(Dialog* parent, const DialogTemplate& t, bool* deleted = nullptr)
        : Dialog(parent, t), deleted_(deleted) {}
    ~Recorder() override {
        if (deleted_)
            *deleted_ = true;
    }

    std::vector<Command> notifications;
    std::vector<Command> commands;
    int closeChecks = 0;
    // The answer CanClose gives. A test can change it while the dialog is up, to refuse one
    // attempt and allow the next.
    bool allowClose = true;
    // This flag and the next start with the values the tests do not expect, so a SetupWindow that
    // never ran makes them fail.
    bool setupHadWindow = false;
    bool setupWasVisible = true;
    // Optional work to do inside SetupWindow, after the window exists and before it shows.
    std::function<void(Recorder&)> setup;

    using Dialog::RespondToCommand;
    using Dialog::RespondToControl;

  protected:
    void SetupWindow() override {
        setupHadWindow = HasWindow();
        setupWasVisible = Window()->isVisible();
        if (setup)
            setup(*this);
    }
    bool CanClose() override {
        // Counted before answering, so refused attempts are included.
        ++closeChecks;
        return allowClose;
    }
    // Notifications end here, whereas DefaultCommand below records a command and then hands it on
    // to Dialog.
    void DefaultNotification(const Command& c) override { notifications.push_back(c); }
    void DefaultCommand(const Command& c) override {
        commands.push_back(c);
        Dialog::DefaultCommand(c);
    }

  private:
    // Points to a variable of the test and is not owned. Null when the test does not care about
    // the deletion.
    bool* deleted_;
};

// Sends a mouse press and release to the middle of the control, so the dialog reacts as it would
// to a user. The id must exist in the dialog.
void Click(Dialog& d, int id) {
    QTest::mouseClick(d.Item(id), Qt::LeftButton);
}

// Tells only whether such a command came at least once. Tests for which the number matters count
// the entries themselves.
bool Has(const std::vector<Command>& v, int id, int code) {
    for (const Command& c : v)
        if (c.id == id && c.code == code)
            return true;
    return false;
}

struct EndCase {
    const char* name;
    std::function<void(Recorder&)> act;
    int result;
    // How often CanClose must have been asked: 1 on the ways out through OK, 0 on the others.
    int closeChecks;
};

TEST(DialogModal, EachWayOutGivesItsResultAndOnlyOkAsksTheCloseCheck) {
    // Enter is pressed with the focus in edit 10, so it goes to the default button and gives the
    // same result and the same single check as a click on OK. The last three ways all give Cancel
    // without asking.
    const EndCase cases[] = {
        {"OK button", [](Recorder& d) { Click(d, DialogResult::Ok); }, DialogResult::Ok, 1},
        {"Enter in the edit chooses the default button",
         [](Recorder& d) { Key(d, Qt::Key_Return); }, DialogResult::Ok, 1},
        {"Cancel button", [](Recorder& d) { Click(d, DialogResult::Cancel); }, DialogResult::Cancel,
         0},
        {"Esc", [](Recorder& d) { Key(d, Qt::Key_Escape); }, DialogResult::Cancel, 0},
        {"close button", [](Recorder& d) { d.Window()->close(); }, DialogResult::Cancel, 0},
    };
    for (const EndCase& c : cases) {
        ScriptedModals modals;
        Recorder d(nullptr, testing::kForm);
        // The script works on d, the same object as its argument, because the actions need the
        // type Recorder. Both d and c outlive the run, so capturing them by reference is sound.
        modals.onDialog = [&](Dialog&) { c.act(d); };
        EXPECT_EQ(d.Execute(), c.result) << c.name;
        EXPECT_EQ(d.closeChecks, c.closeChecks) << c.name;
        // The object is still on the stack after the run, but its window is not kept.
        EXPECT_FALSE(d.HasWindow()) << c.name;
    }
}

TEST(DialogModal, ARefusedCloseCheckKeepsTheDialogOpen) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    d.allowClose = false;
    bool openAfterRefusal = false;
    modals.onDialog = [&](Dialog&) {
        Click(d, DialogResult::Ok);
        // Taken directly after the refused click, since after Execute there is no window left to
        // look at.
        openAfterRefusal = d.IsRunning() && d.Window()->isVisible();
        // The second click on OK is now allowed and ends the run, which makes two close checks in
        // all.
        d.allowClose = true;
        Click(d, DialogResult::Ok);
    };
    EXPECT_EQ(d.Execute(), DialogResult::Ok);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(d.closeChecks, 2);
}

TEST(DialogModal, SetupRunsWithTheWindowBeforeItShows) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    // The script has to end the run itself, as nothing else would make Execute return.
    modals.onDialog = [](Dialog& dialog) { dialog.EndDialog(DialogResult::Cancel); };
    d.Execute();
    EXPECT_TRUE(d.setupHadWindow);
    EXPECT_FALSE(d.setupWasVisible);
}

TEST(DialogModal, EndDialogDuringSetupEndsTheRunBeforeItsLoop) {
    ScriptedModals modals;
    bool loopRan = false;
    modals.onDialog = [&](Dialog&) { loopRan = true; };
    Recorder d(nullptr, testing::kForm);
    // The result is set from within SetupWindow, before Execute has started its loop. Execute must
    // keep that result and return it without entering the loop, so the script above is never
    // called.
    d.setup = [](Recorder& r) { r.EndDialog(DialogResult::Ok); };
    EXPECT_EQ(d.Execute(), DialogResult::Ok);
    EXPECT_FALSE(loopRan);
}

TEST(DialogModal, AnUnknownTemplateNameGivesMinusOne) {
    // The name is looked up among the registered resources and not found, so there is no window to
    // run and no script is needed. The -1 differs from both the Ok and the Cancel result.
    Dialog d(nullptr, "NO-SUCH-TEMPLATE");
    EXPECT_EQ(d.Execute(), -1);
}

TEST(DialogModal, ExecDialogDeletesTheObjectWhenTheRunReturns) {
    ScriptedModals modals;
    modals.onDialog = [](Dialog& dialog) { dialog.EndDialog(DialogResult::Ok); };
    bool deleted = false;
    // ExecDialog takes over the object through the unique_ptr. The flag is the only thing left to
    // ask afterwards.
    EXPECT_EQ(ExecDialog(std::make_unique<Recorder>(nullptr, testing::kForm, &deleted)),
              DialogResult::Ok);
    EXPECT_TRUE(deleted);
}

TEST(DialogKeys, FirstTabStopHasTheFocusWithItsTextSelectedAndTabFollowsTheTemplate) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    std::vector<int> forward;
    std::vector<int> backward;
    bool selected = false;
    modals.onDialog = [&](Dialog&) {
        auto* edit = qobject_cast<QLineEdit*>(d.Item(10));
        selected = FocusOf(d) == edit && edit->selectedText() == "4";
        // Translates the focused widget back to its control id, or 0 when none of the listed
        // controls has the focus.
        auto idOfFocus = [&] {
            for (int id : {10, 20, 21, 22, 23, 1, 2, 30})
                if (FocusOf(d) == d.Item(id))
                    return id;
            return 0;
        };
        // There are eight stops, so eight presses starting at edit 10 pass 20, 21, 22, 23, 1, 2
        // and 30 and come back to 10.
        for (int i = 0; i < 8; ++i) {
            Key(d, Qt::Key_Tab);
            forward.push_back(idOfFocus());
        }
        // Going back from edit 10 wraps to the last stop, 30, and then reaches 2.
        for (int i = 0; i < 2; ++i) {
            Key(d, Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(idOfFocus());
        }
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_TRUE(selected);
    // The group box has a tab stop in its template but never takes the focus.
    EXPECT_EQ(forward, (std::vector<int>{20, 21, 22, 23, 1, 2, 30, 10}));
    EXPECT_EQ(backward, (std::vector<int>{30, 2}));
    EXPECT_TRUE(Has(d.notifications, 10, EditSetFocus));
}

TEST(DialogKeys, ArrowsMoveInsideTheGroupAndMarkTheRadioButtonTheyReach) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    std::vector<bool> marks;
    modals.onDialog = [&](Dialog&) {
        // A mark in the other group, there to show that the arrow keys leave it alone.
        d.SetChecked(22, true);
        d.FocusItem(20);
        Key(d, Qt::Key_Down);
        // Down has moved from 20 to 21 and taken the mark along, so this gives false, true and,
        // for the untouched 22, true.
        marks = {d.IsChecked(20), d.IsChecked(21), d.IsChecked(22)};
        Key(d, Qt::Key_Down); // wraps to the group's first button
        marks.push_back(FocusOf(d) == d.Item(20));
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(Has(d.notifications, 21, Clicked));
}

TEST(DialogControls, AClickedRadioButtonClearsOnlyItsOwnGroupAndSetCheckedSendsNothing) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    std::vector<bool> afterSet;
    std::vector<bool> afterClicks;
    modals.onDialog = [&](Dialog&) {
        // Opening the dialog has already reported the focus of edit 10. Without this, the check
        // for an empty list would fail.
        d.notifications.clear();
        for (int id : {20, 22, 23})
            d.SetChecked(id, true); // from code: no other mark changes
        // 22 and 23 are now both marked although they share a group, a state that clicks could not
        // produce.
        afterSet = {d.IsChecked(20), d.IsChecked(21), d.IsChecked(22), d.IsChecked(23)};
        EXPECT_TRUE(d.notifications.empty());
        Click(d, 21);
        Click(d, 21); // a marked automatic radio button stays marked
        afterClicks = {d.IsChecked(20), d.IsChecked(21), d.IsChecked(22), d.IsChecked(23)};
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_EQ(afterSet, (std::vector<bool>{true, false, true, true}));
    // The click on 21 took the mark from 20. The double mark on 22 and 23 is still there, so the
    // other group was not tidied up either.
    EXPECT_EQ(afterClicks, (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(Has(d.notifications, 21, Clicked));
}

TEST(DialogKeys, EnterChoosesTheFocusedPushButtonAndMnemonicsChooseTheirControl) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    bool labelLedToEdit = false;
    modals.onDialog = [&](Dialog&) {
        d.FocusItem(30);
        // The focused push button looks like the default one.
        EXPECT_TRUE(static_cast<QPushButton*>(d.Item(30))->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(d.Item(DialogResult::Ok))->isDefault());
        Key(d, Qt::Key_Return); // the focused button, not the default one
        // The focus goes to a radio button so that neither mnemonic below starts from its own
        // control.
        d.FocusItem(20);
        Key(d, Qt::Key_A, Qt::AltModifier); // "&Apply"
        Key(d, Qt::Key_N, Qt::AltModifier); // "&Name:" leads to the edit after it
        labelLedToEdit = FocusOf(d) == d.Item(10);
        EXPECT_TRUE(static_cast<QPushButton*>(d.Item(DialogResult::Ok))->isDefault());
        // The label shows its text without the "&".
        EXPECT_EQ(d.Client()->findChild<QLabel*>()->text(), "Name:");
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    // OK was never chosen: Enter went to the focused button 30, and no close check followed.
    EXPECT_EQ(d.closeChecks, 0);
    // Button 30 is chosen twice, once by Enter while it has the focus and once by Alt+A.
    EXPECT_EQ(std::count_if(d.notifications.begin(), d.notifications.end(),
                            [](const Command& c) { return c.id == 30 && c.code == Clicked; }),
              2);
    EXPECT_TRUE(labelLedToEdit);
}

TEST(DialogControls, EditsReportFocusAndChanges) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    modals.onDialog = [&](Dialog&) {
        // Drops the focus report from opening, leaving only what typing and moving away cause.
        d.notifications.clear();
        QTest::keyClicks(d.Item(10), "7");
        // Leaving the edit is what brings EditKillFocus. The typed "7" has already brought
        // EditUpdate and EditChange.
        d.FocusItem(20);
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_TRUE(Has(d.notifications, 10, EditUpdate));
    EXPECT_TRUE(Has(d.notifications, 10, EditChange));
    EXPECT_TRUE(Has(d.notifications, 10, EditKillFocus));
}

TEST(DialogControls, AnEditWithoutSidewaysScrollTakesOnlyWhatFits) {
    // Both tables are static because a constexpr template that refers to them needs fixed
    // addresses. Edit 5 is 16 units wide and lacks AutoHScroll, while edit 6 has it and turns
    // letters to upper case.
    static constexpr ControlTemplate controls[] = {
        {5, ControlKind::Edit, "", {4, 4, 16, 11}, CS::Border | CS::TabStop},
        {6, ControlKind::Edit, "", {4, 20, 60, 11}, CS::Border | CS::UpperCase | CS::AutoHScroll},
    };
    static constexpr DialogTemplate t{"EDITS", "Edits", DialogStyle::Popup, {0, 0, 70, 40}, {},
                                      {},      controls};
    ScriptedModals modals;
    Dialog d(nullptr, t);
    QString narrow;
    QString upper;
    modals.onDialog = [&](Dialog&) {
        QTest::keyClicks(d.Item(5), "1234567890");
        narrow = d.ItemText(5);
        QTest::keyClicks(d.Item(6), "c:\\app");
        upper = d.ItemText(6);
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_GE(narrow.size(), 1);
    // How many digits fit depends on the font, so only the bounds are checked: at least one is
    // taken and at least one is refused.
    EXPECT_LT(narrow.size(), 10);
    // What is kept is the beginning of the input. Later digits are refused and do not push out
    // earlier ones.
    EXPECT_TRUE(QString("1234567890").startsWith(narrow));
    EXPECT_EQ(upper, "C:\\APP");
}

TEST(DialogControls, AnEditWithATextLimitTakesItAllAndScrollsAtEveryScale) {
    // This edit has no AutoHScroll either, so without the text limit set below it would stop when
    // full.
    static constexpr ControlTemplate controls[] = {
        {5, ControlKind::Edit, "", {4, 4, 40, 11}, CS::Border | CS::UpperCase | CS::TabStop},
    };
    static constexpr DialogTemplate t{"LIMIT", "Limit", DialogStyle::Popup, {0, 0, 70, 40}, {},
                                      {},      controls};
    // Wide letters, far more than the field's width shows.
    const QString typed = QStringLiteral("c:\\mwmwmwmwmwmwmwmwmwmwmwmwmwmw");
    for (const double scale : {1.0, 2.0}) {
        // Set before the dialog is made, so that its window is built at this scale.
        SetScreenScaleOverride(scale);
        ScriptedModals modals;
        Dialog d(nullptr, t);
        QString shown;
        QString over;
        modals.onDialog = [&](Dialog&) {
            // The limit is exactly the length of the typed text, so all of it is accepted and the
            // very next character is not.
            d.LimitText(5, static_cast<int>(typed.size()));
            QTest::keyClicks(d.Item(5), typed);
            shown = d.ItemText(5);
            QTest::keyClicks(d.Item(5), "xyz"); // beyond the limit
            over = d.ItemText(5);
            d.EndDialog(DialogResult::Cancel);
        };
        d.Execute();
        EXPECT_EQ(shown, typed.toUpper()) << scale;
        EXPECT_EQ(over, typed.toUpper()) << scale;
    }
    // The override outlives the dialogs, so it is removed to give later tests the normal scale
    // again.
    SetScreenScaleOverride(std::nullopt);
}

TEST(DialogKeys, AReadOnlyTextTakesTheFocusVisiblyScrollsWithTheKeysAndTabLeavesIt) {
    // The text has no TabStop and the button has one, so Tab would not lead to the text. An arrow
    // key from the button does.
    static constexpr ControlTemplate controls[] = {
        {4,
         ControlKind::PushButton,
         "&Continue",
         {40, 60, 42, 14},
         CS::DefaultButton | CS::TabStop},
        {9,
         ControlKind::Edit,
         "",
         {4, 4, 100, 50},
         CS::ReadOnly | CS::MultiLine | CS::Border | CS::VScroll},
    };
    static constexpr DialogTemplate t{"INFO", "Info",  DialogStyle::Popup, {0, 0, 120, 80}, {},
                                      {},     controls};
    ScriptedModals modals;
    Dialog d(nullptr, t);
    int lineAfterDown = -1;
    int scrolledTo = 0;
    bool caretShown = false;
    // Compared with text after the run by address alone. Neither pointer is followed then, because
    // the widgets belong to a window that has gone.
    QWidget* afterTab = nullptr;
    QWidget* text = nullptr;
    modals.onDialog = [&](Dialog&) {
        QStringList lines;
        // Far more lines than the control's height can show, so that Page Down has something to
        // scroll.
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        d.SetItemText(9, lines.join(u'\n'));
        text = d.Item(9);
        d.FocusItem(4);
        Key(d, Qt::Key_Down); // into the text, as the group goes
        auto* edit = qobject_cast<QPlainTextEdit*>(FocusOf(d));
        ASSERT_NE(edit, nullptr);
        // With this flag a read-only text shows a caret and lets the keys move it.
        caretShown = edit->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
        Key(d, Qt::Key_Down);
        lineAfterDown = edit->textCursor().blockNumber();
        Key(d, Qt::Key_PageDown);
        Key(d, Qt::Key_PageDown);
        scrolledTo = edit->verticalScrollBar()->value();
        Key(d, Qt::Key_Tab);
        afterTab = FocusOf(d);
        d.EndDialog(DialogResult::Cancel);
    };
    d.Execute();
    EXPECT_TRUE(caretShown);
    EXPECT_EQ(lineAfterDown, 1);
    EXPECT_GT(scrolledTo, 0);
    // Which control comes next is left open. What matters is that Tab is not caught by the text.
    EXPECT_NE(afterTab, text);
}

TEST(DialogModal, WithoutAWindowMenuACloseRequestIsTheEscapeKey) {
    static constexpr ControlTemplate okOnly[] = {
        {1, ControlKind::PushButton, "OK", {10, 50, 30, 14}, CS::DefaultButton | CS::TabStop},
    };
    // None of these styles gives the window a window menu, the condition this test is about.
    constexpr DialogStyles noMenu =
        DialogStyle::Popup | DialogStyle::Caption | DialogStyle::ModalFrame;
    // The controls of the sample form include a Cancel button with id 2, whereas the template
    // below has only OK.
    static constexpr DialogTemplate withCancel{
        "NOMENU", "No menu", noMenu, {10, 10, 130, 70}, {}, {}, testing::kFormControls};
    static constexpr DialogTemplate withoutCancel{"NOMENU2", "No menu", noMenu, {10, 10, 130, 70},
                                                  {},        {},        okOnly};
    // The two cases differ in how id 2 arrives: as a click from the control if it exists, or else
    // with code 0 as a dialog key.
    const struct {
        const char* name;
        const DialogTemplate* t;
        Command heard;
    } cases[] = {
        {"the Cancel button is chosen", &withCancel, {2, Clicked, CommandSource::Control}},
        {"without one, command 2", &withoutCancel, {2, 0, CommandSource::DialogKey}},
    };
    for (const auto& c : cases) {
        ScriptedModals modals;
        Recorder d(nullptr, *c.t);
        std::vector<Command> heard;
        // Both kinds of response for id 2 write to one list, so a request delivered twice, or by
        // the wrong way, would show.
        d.RespondToControl(2, [&](const Command& command) { heard.push_back(command); });
        d.RespondToCommand(2, [&](const Command& command) { heard.push_back(command); });
        bool stillRunning = false;
        modals.onDialog = [&](Dialog&) {
            d.Window()->close();
            // The response has answered the close request, so the default that would cancel the
            // dialog does not run and the script must end it.
            stillRunning = d.IsRunning();
            d.EndDialog(DialogResult::Ok);
        };
        EXPECT_EQ(d.Execute(), DialogResult::Ok) << c.name;
        EXPECT_TRUE(stillRunning) << c.name;
        ASSERT_EQ(heard.size(), 1u) << c.name;
        EXPECT_EQ(heard[0].id, c.heard.id) << c.name;
        EXPECT_EQ(heard[0].code, c.heard.code) << c.name;
        EXPECT_EQ(heard[0].source, c.heard.source) << c.name;
    }
}

TEST(DialogResponses, ResponsesComeBeforeTheDefaultsAndIdsOneAndTwo) {
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    std::vector<int> answered;
    d.RespondToControl(30, [&](const Command& c) { answered.push_back(c.id); });
    // A response for Cancel replaces the default, so the click below must not end the run.
    d.RespondToControl(DialogResult::Cancel, [&](const Command& c) { answered.push_back(c.id); });
    d.RespondToCommand(77, [&](const Command& c) { answered.push_back(c.id); });
    modals.onDialog = [&](Dialog&) {
        Click(d, 30);
        Click(d, DialogResult::Cancel); // answered by the response, so the dialog stays
        d.SendCommand({77, 0, CommandSource::Menu});
        // Nothing responds to 78, so it falls through to DefaultCommand and is the only command
        // recorded there. 77 is answered and never gets that far.
        d.SendCommand({78, 1, CommandSource::Accelerator});
        Click(d, 20);
        d.EndDialog(DialogResult::Ok);
    };
    // The result is Ok from the script. Had the click on Cancel ended the dialog, it would be
    // Cancel.
    EXPECT_EQ(d.Execute(), DialogResult::Ok);
    EXPECT_EQ(answered, (std::vector<int>{30, DialogResult::Cancel, 77}));
    ASSERT_EQ(d.commands.size(), 1u);
    EXPECT_EQ(d.commands[0].id, 78);
    EXPECT_EQ(d.commands[0].source, CommandSource::Accelerator);
    EXPECT_TRUE(Has(d.notifications, 20, Clicked));
}

TEST(DialogModeless, TheObjectIsDeletedWhenItsWindowEndsAndChildrenGoWithTheParent) {
    bool parentDeleted = false;
    bool childDeleted = false;
    auto* parent = new Recorder(nullptr, testing::kPad, &parentDeleted);
    ASSERT_TRUE(parent->Create());
    EXPECT_TRUE(parent->Window()->isVisible());
    EXPECT_FALSE(parent->setupWasVisible);
    // The parent passed here owns the child, which is why only the parent is destroyed below.
    auto* child = new Recorder(parent, testing::kPad, &childDeleted);
    ASSERT_TRUE(child->Create());

    // The window hides at once, but the object is deleted later. That is why the next line may
    // still use parent, and nothing after Settle may.
    parent->Destroy();
    EXPECT_FALSE(parent->Window()->isVisible());
    Settle();
    EXPECT_TRUE(parentDeleted);
    EXPECT_TRUE(childDeleted);
}

TEST(DialogModeless, EscWithoutACancelControlIsACommandAndTheCloseButtonAsksTheCloseCheck) {
    bool deleted = false;
    auto* pad = new Recorder(nullptr, testing::kPad, &deleted);
    ASSERT_TRUE(pad->Create());
    EXPECT_EQ(FocusOf(*pad), pad->Item(46)); // the first tab stop
    // The pad has no control with id 2, so Esc cannot click one and arrives as a command with that
    // id.
    Key(*pad, Qt::Key_Escape);
    ASSERT_EQ(pad->commands.size(), 1u);
    EXPECT_EQ(pad->commands[0].id, DialogResult::Cancel);
    EXPECT_EQ(pad->commands[0].source, CommandSource::DialogKey);

    pad->allowClose = false;
    pad->Window()->close();
    Settle();
    // An assertion and not an expectation, because the lines below use the object and must not run
    // if it has gone.
    ASSERT_FALSE(deleted);
    // One check in total, from the close request. Esc before it asked none.
    EXPECT_EQ(pad->closeChecks, 1);
    pad->allowClose = true;
    pad->Window()->close();
    Settle();
    EXPECT_TRUE(deleted);
}

TEST(DialogModeless, SpacePressesTheFocusedButton) {
    auto* pad = new Recorder(nullptr, testing::kPad);
    ASSERT_TRUE(pad->Create());
    // No focus is set here: the pad opens with the focus on its first tab stop, 46, which is the
    // id expected below.
    Key(*pad, Qt::Key_Space);
    // Pressing and releasing the key together make one notification, not two.
    ASSERT_EQ(pad->notifications.size(), 1u);
    EXPECT_EQ(pad->notifications[0].id, 46);
    pad->Destroy();
    Settle();
}

TEST(DialogModeless, DeletingTheMainWindowEndsTheEventLoopWithStatusZero) {
    auto* main = new Recorder(nullptr, testing::kPad);
    ASSERT_TRUE(main->Create());
    main->SetMainWindow(true);
    // Queued, so that the window closes inside the loop started below and not before it.
    QTimer::singleShot(0, [main] { main->Window()->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // should it hang
    // 0 means that the deletion of the main window ended the loop. The timer above would end it
    // with 99.
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(DialogModeless, AMainWindowDeletedWithNoLoopRunningLeavesLaterModalRunsBlocking) {
    auto* main = new Recorder(nullptr, testing::kPad);
    ASSERT_TRUE(main->Create());
    main->SetMainWindow(true);
    // Deleted directly, while no event loop runs. The request to end the loop must not be kept, or
    // it would end the next one that starts.
    delete main;
    // The run must wait for the script inside its loop, and end with what the
    // script chose.
    ScriptedModals modals;
    Recorder d(nullptr, testing::kForm);
    bool scripted = false;
    modals.onDialog = [&](Dialog&) {
        // Stays false if the run returns before the script has had its turn, even if the result
        // happened to be right.
        scripted = true;
        d.EndDialog(DialogResult::Ok);
    };
    EXPECT_EQ(d.Execute(), DialogResult::Ok);
    EXPECT_TRUE(scripted);
}

TEST(DialogControls, DoubleClickIsOneCommandOnAnOwnerDrawnKeyAndTwoOnAPushButton) {
    auto* pad = new Recorder(nullptr, testing::kPad);
    ASSERT_TRUE(pad->Create());
    // The platform's sequence: press, release, double-click, release; some
    // deliver the second press as well.
    for (int id : {13, 53}) {
        QWidget* key = pad->Item(id);
        QTest::mouseClick(key, Qt::LeftButton);
        QTest::mouseDClick(key, Qt::LeftButton);
        QTest::mouseRelease(key, Qt::LeftButton);
    }
    // Key 13 goes through a second round, this time with the extra press before the double-click,
    // which must not count as another click.
    QWidget* key = pad->Item(13);
    QTest::mouseClick(key, Qt::LeftButton);
    QTest::mousePress(key, Qt::LeftButton);
    QTest::mouseDClick(key, Qt::LeftButton);
    QTest::mouseRelease(key, Qt::LeftButton);
    auto count = [&](int id, int code) {
        return std::count_if(pad->notifications.begin(), pad->notifications.end(),
                             [&](const Command& c) { return c.id == id && c.code == code; });
    };
    // Key 13 had two rounds, each giving one Clicked and one DoubleClicked, so 2 of each. Button
    // 53 had one round, in which both clicks count as Clicked, so also 2.
    EXPECT_EQ(count(13, Clicked), 2);
    EXPECT_EQ(count(13, DoubleClicked), 2);
    EXPECT_EQ(count(53, Clicked), 2);
    pad->Destroy();
    Settle();
}

// A window closed by the close button while a response of its object runs a
// nested loop: the window goes at once and a modal run it owns ends, but the
// object stays until the response has returned, whatever loop it runs.
TEST(DialogModeless, AWindowClosedInsideANestedLoopOutlivesTheCallThatRunsIt) {
    struct NestedRun {
        const char* what;
        // Blocks inside its own loop until the host's window has been closed from within it.
        std::function<int(Dialog& host)> run; // gives the run's result
        int result;
    };
    const NestedRun runs[] = {
        {"an unseen child template (a key hold)",
         [](Dialog& host) {
             Dialog hold(&host, testing::kHidden);
             // Queued before Execute, so it fires inside the nested loop. The host is then closed
             // while hold still stands on the stack above it.
             QTimer::singleShot(0, [&host] { host.Window()->close(); });
             return hold.Execute();
         },
         DialogResult::Cancel},
        {"a modal dialog",
         [](Dialog& host) {
             ScriptedModals modals;
             // The script closes the host and not the form. The form has to end by itself, with
             // Cancel.
             modals.onDialog = [&host](Dialog&) { host.Window()->close(); };
             Dialog form(&host, testing::kForm);
             return form.Execute();
         },
         DialogResult::Cancel},
        {"a message box",
         [](Dialog& host) {
             // Works in two steps: the first turn of the loop closes the host, the next closes the
             // box if it is still up. If no modal widget is left, nothing happens.
             QTimer::singleShot(0, [&host] {
                 host.Window()->close();
                 QTimer::singleShot(0, [] {
                     if (QWidget* box = QApplication::activeModalWidget())
                         box->close();
                 });
             });
             return host.MessageBox("text", "caption", MessageIcon::Information);
         },
         DialogResult::Ok},
    };
    for (const NestedRun& nested : runs) {
        SCOPED_TRACE(nested.what);
        bool deleted = false;
        auto* host = new Recorder(nullptr, testing::kPad, &deleted);
        ASSERT_TRUE(host->Create());
        bool aliveAfterRun = false;
        bool windowGone = false;
        // No case expects -1, so a response that never ran cannot pass.
        int result = -1;
        // This response is the call the host has to outlive: it stays on the stack for as long as
        // the nested run lasts.
        host->RespondToControl(53, [&](const Command&) {
            result = nested.run(*host);
            // Still the object's own code: it may look at itself.
            aliveAfterRun = !deleted;
            windowGone = !host->IsRunning() && !host->Window()->isVisible();
        });
        // Returns only after the nested run and the response have both finished.
        Click(*host, 53);
        EXPECT_EQ(result, nested.result);
        EXPECT_TRUE(aliveAfterRun);
        EXPECT_TRUE(windowGone);
        // Closing the host asked its close check once, and the end of the nested run did not ask
        // again.
        EXPECT_EQ(host->closeChecks, 1);
        // With the response returned, nothing holds the deletion back any more and it can happen
        // here.
        Settle();
        EXPECT_TRUE(deleted);
    }
}

// A modal run of a child template: never on screen, and the program takes
// no input while it lasts.
class Hold : public Dialog {
  public:
    Hold(Dialog* parent, QWidget* keyTarget, QWidget* clickTarget)
        : Dialog(parent, testing::kHidden), keyTarget_(keyTarget), clickTarget_(clickTarget) {}
    // Starts with the value the test does not expect, so a timer that never fired would be
    // noticed.
    bool visibleInParent = true;

  protected:
    // The timer fires once the run's loop is going, which is when the input has to be sent.
    void SetupWindow() override { StartTimer(1, 30); }
    void TimerFired(int id) override {
        // Stopped first, so that the input is sent and the run ended only once.
        StopTimer(id);
        const QRect inParent = Window()->geometry();
        // The hidden window may keep a size, but its rectangle must lie wholly outside the
        // parent's.
        visibleInParent = Window()->parentWidget()->rect().intersects(inParent);
        // A typed character, a shortcut and a click are three separate ways in, and each must be
        // dropped while the run lasts.
        QTest::keyClick(keyTarget_, Qt::Key_7);
        QTest::keyClick(keyTarget_, Qt::Key_M, Qt::AltModifier);
        QTest::mouseClick(clickTarget_, Qt::LeftButton);
        EndDialog(DialogResult::Cancel);
    }

  private:
    // This and the next belong to the host's window and must exist until the timer has fired.
    QWidget* keyTarget_;
    QWidget* clickTarget_;
};

TEST(DialogModal, AChildTemplateRunsUnseenAndDropsInputUntilItEnds) {
    static constexpr ControlTemplate controls[] = {
        {9, ControlKind::Edit, "", {4, 4, 60, 12}, CS::Border | CS::TabStop | CS::AutoHScroll},
        {53, ControlKind::PushButton, "5", {4, 20, 16, 15}, CS::TabStop},
    };
    static constexpr DialogTemplate t{
        "HOST", "Host",  DialogStyle::Popup | DialogStyle::Visible, {0, 0, 115, 213}, {},
        {},     controls};
    auto* host = new Recorder(nullptr, t);
    ASSERT_TRUE(host->Create());
    int shortcuts = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), host->Window());
    // The counter is a local of the test. The shortcut is a child of the host's window, which is
    // destroyed before the test returns.
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    Hold hold(host, host->Item(9), host->Item(53));
    EXPECT_EQ(hold.Execute(), DialogResult::Cancel);
    EXPECT_FALSE(hold.visibleInParent);
    // The "7" sent during the run was thrown away and not held back for later delivery.
    EXPECT_EQ(host->ItemText(9), "");
    EXPECT_EQ(shortcuts, 0);
    EXPECT_FALSE(Has(host->notifications, 53, Clicked));
    // Input flows again afterwards.
    QTest::mouseClick(host->Item(53), Qt::LeftButton);
    // Shows that this click does work once the run is over, so its absence above was due to the
    // run and not to the test.
    EXPECT_TRUE(Has(host->notifications, 53, Clicked));
    QTest::keyClick(host->Item(9), Qt::Key_M, Qt::AltModifier);
    // Exactly one: the same keys sent during the run were not counted late.
    EXPECT_EQ(shortcuts, 1);
    host->Destroy();
    Settle();
}

TEST(DialogWindow, OnlyAWindowWithAMinimiseBoxStaysMinimised) {
    // The window manager minimises each window alone: a dialog without a
    // minimise box comes back at once, a window with one stays minimised.
    DialogTemplate withBox = testing::kPad;
    // Changes a copy, so the shared pad stays without a minimise box and serves as the other case.
    withBox.styles = withBox.styles | DialogStyle::MinimizeBox;
    const struct {
        const DialogTemplate* t;
        bool staysMinimised;
    } cases[] = {{&testing::kPad, false}, {&withBox, true}};
    for (const auto& c : cases) {
        auto* d = new Dialog(nullptr, *c.t);
        ASSERT_TRUE(d->Create());
        d->Window()->show();
        d->Window()->setWindowState(Qt::WindowMinimized);
        // The dialog without a minimise box is brought back while the events are handled, so the
        // state can be judged only after this.
        Settle();
        EXPECT_EQ(d->Window()->isMinimized(), c.staysMinimised) << c.staysMinimised;
        d->Destroy();
        Settle();
    }

    // Minimised with the window that owns it, a dialog stays with it.
    DialogTemplate owner = withBox;
    auto* main = new Dialog(nullptr, owner);
    ASSERT_TRUE(main->Create());
    main->Window()->show();
    auto* child = new Dialog(main, testing::kForm);
    ASSERT_TRUE(child->Create());
    child->Window()->show();
    // The owner is minimised first, so the child's own change comes when its owner is already
    // down.
    main->Window()->setWindowState(Qt::WindowMinimized);
    child->Window()->setWindowState(Qt::WindowMinimized);
    Settle();
    EXPECT_TRUE(child->Window()->isMinimized());
    // Takes the child along, so the child needs no Destroy of its own.
    main->Destroy();
    Settle();
}

} // namespace
} // namespace corvex::window
