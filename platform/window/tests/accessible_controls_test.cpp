// SPDX-License-Identifier: MIT
// What assistive technology reads of a dialog's controls and what its
// actions do, through the toolkit's accessibility interfaces (the ones the
// AT-SPI bridge serves): roles, names, states and values, the labelled-by
// relation, Toggle on radio buttons, message boxes as alerts. (The change
// events need a running bridge: the AT-SPI tests of the programs hear them.)

#include "platform/window/accessible_controls.h"
#include "platform/window/control_factory.h"
#include "platform/window/dialog.h"
#include "platform/window/message_box.h"

#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace corvex::window {
namespace {

using CS = ControlStyle;
using testing::Settle;

// Creates dialogs from templates, asks Qt for the accessible interface of each control and
// compares its answers with what the dialog holds. The dialog tests allocate the object with new,
// call Create, read or change controls by id, then call Destroy and Settle, because the object
// deletes itself once its window has ended. Of and NameOf are the way in to the interfaces, and
// Listener adds a record of button notifications. The order of controls in the templates matters,
// since it decides which name an edit gets. The message box test only builds its boxes and never
// runs them.
QAccessibleInterface* Of(QWidget* w) {
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QString NameOf(QWidget* w) {
    QAccessibleInterface* a = Of(w);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Records the notifications of the dialog's controls.
class Listener : public Dialog {
  public:
    using Dialog::Dialog;
    std::vector<Command> heard; // of the buttons

  protected:
    // Ids below 20 are left out, which keeps the focus notifications of edit 10 from the record.
    // The tests can then expect exactly one entry after one action.
    void DefaultNotification(const Command& c) override {
        if (c.id >= 20)
            heard.push_back(c);
    }
};

TEST(AccessibleControls, RadioButtonsAreRadioButtonsWithTheCheckedStateOfTheScreen) {
    auto* d = new Listener(nullptr, testing::kForm);
    ASSERT_TRUE(d->Create());
    // 20 and 22 belong to different groups, so both can be marked at once, and the loop below
    // expects the checked state on exactly these two.
    d->SetChecked(20, true);
    d->SetChecked(22, true);
    for (int id : {20, 21, 22, 23}) {
        QAccessibleInterface* a = Of(d->Item(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a->role(), QAccessible::RadioButton) << id;
        EXPECT_TRUE(a->state().checkable) << id;
        // The state's members are one-bit integers, so the cast gives both sides of the comparison
        // the type bool.
        EXPECT_EQ(bool(a->state().checked), id == 20 || id == 22) << id;
    }
    EXPECT_EQ(NameOf(d->Item(21)), QStringLiteral("Two"));
    d->Destroy();
    Settle();
}

TEST(AccessibleControls, ToggleAndPressChooseARadioButtonAsAClickDoes) {
    const struct {
        QString action;
        int target;
    } cases[] = {
        {QAccessibleActionInterface::toggleAction(), 21},
        {QAccessibleActionInterface::pressAction(), 21},
        // A marked button stays marked; the dialog hears the choice again.
        {QAccessibleActionInterface::toggleAction(), 20},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh dialog, so neither marks nor recorded notifications carry over
        // from the case before.
        auto* d = new Listener(nullptr, testing::kForm);
        ASSERT_TRUE(d->Create());
        d->SetChecked(20, true);
        d->SetChecked(23, true);
        // The interface is asked for once the marks are set, and the same pointer then both lists
        // and performs the action.
        QAccessibleActionInterface* act = Of(d->Item(c.target))->actionInterface();
        ASSERT_NE(act, nullptr);
        EXPECT_TRUE(act->actionNames().contains(c.action));
        act->doAction(c.action);
        // The group shows one mark, the other group is untouched, and the
        // dialog was told as for a click.
        EXPECT_EQ(d->IsChecked(20), c.target == 20) << c.target;
        // With target 21 the mark moves from 20 to 21. With target 20 the mark stays where it was
        // and 21 stays clear.
        EXPECT_EQ(d->IsChecked(21), c.target == 21) << c.target;
        EXPECT_TRUE(d->IsChecked(23));
        EXPECT_FALSE(d->IsChecked(22));
        EXPECT_TRUE(Of(d->Item(c.target))->state().checked);
        // SetChecked sends no notification, so the single entry must come from the action.
        ASSERT_EQ(d->heard.size(), 1u);
        EXPECT_EQ(d->heard[0].id, c.target);
        EXPECT_EQ(d->heard[0].code, Clicked);
        d->Destroy();
        Settle();
    }
}

TEST(AccessibleControls, ADisabledRadioButtonOffersNoToggle) {
    auto* d = new Listener(nullptr, testing::kForm);
    ASSERT_TRUE(d->Create());
    d->Item(21)->setEnabled(false);
    QAccessibleActionInterface* act = Of(d->Item(21))->actionInterface();
    EXPECT_FALSE(act->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // A client can still ask for an action that was not offered to it. The request must neither
    // mark the button nor reach the dialog.
    act->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(d->IsChecked(21));
    EXPECT_TRUE(d->heard.empty());
    d->Destroy();
    Settle();
}

// Edit 101 follows static 100 and edit 103 follows static 102, so each takes its name from a
// different label. Static 100 starts empty to show a label that gets its text later. Static 105
// has NoPrefix, so an "&" in its text is an ordinary character. Control 106 is made through the
// class name "RANGETEST", which the range test registers.
constexpr ControlTemplate kNamingControls[] = {
    {100, ControlKind::Static, "", {5, 5, 100, 8}},
    {101, ControlKind::Edit, "C:\\OLD", {5, 15, 100, 12}, CS::Border | CS::TabStop},
    {102, ControlKind::Static, "Install &to:", {5, 30, 40, 8}},
    {103, ControlKind::Edit, "", {50, 30, 60, 12}, CS::Border | CS::TabStop},
    {104, ControlKind::PushButton, "&Continue", {5, 45, 40, 14}, CS::TabStop},
    {105, ControlKind::Static, "Text", {50, 45, 60, 8}, CS::NoPrefix},
    {106, ControlKind::Custom, "Text", {5, 60, 100, 12}, {}, "RANGETEST"},
};
// There is no static here at all, so edit 1000 has only the dialog's caption to be named by.
constexpr ControlTemplate kUnlabelledControls[] = {
    {4, ControlKind::PushButton, "&Continue", {5, 50, 40, 14}, CS::DefaultButton | CS::TabStop},
    {1000,
     ControlKind::Edit,
     "",
     {5, 5, 100, 40},
     CS::ReadOnly | CS::MultiLine | CS::Border | CS::VScroll},
};
constexpr DialogTemplate kNaming{
    "NAMING", "Naming",        DialogStyle::Popup | DialogStyle::Caption, {0, 0, 120, 80}, {},
    {},       kNamingControls,
};
constexpr DialogTemplate kUnlabelled{
    "UNLABELLED",
    "Information",
    DialogStyle::Popup | DialogStyle::Caption,
    {0, 0, 120, 70},
    {},
    {},
    kUnlabelledControls,
};

// A disabled, empty edit before any static is a frame drawn behind another
// control (the setup program's gauge); the disabled edits after it are
// fields, named as fields are.
constexpr ControlTemplate kDecoratedControls[] = {
    {200, ControlKind::Edit, "", {5, 5, 100, 12}, CS::Disabled | CS::Border | CS::AutoHScroll},
    {201, ControlKind::Edit, "C:\\", {5, 20, 100, 12}, CS::Disabled | CS::Border},
    {202, ControlKind::Static, "Path:", {5, 35, 30, 8}},
    {203, ControlKind::Edit, "", {40, 35, 60, 12}, CS::Disabled | CS::Border},
    {204, ControlKind::PushButton, "OK", {5, 50, 40, 14}, CS::TabStop},
};
// The caption is the name expected for edit 201, which shows a text but comes before the only
// static.
constexpr DialogTemplate kDecorated{
    "DECORATED", "Corvex Setup",     DialogStyle::Popup | DialogStyle::Caption, {0, 0, 120, 70}, {},
    {},          kDecoratedControls,
};

// A control showing a percentage, as the setup program's gauge does.
class RangeControl : public QWidget, public RangeValue {
  public:
    explicit RangeControl(QWidget* parent) : QWidget(parent) {}
    // The value that assistive technology reads comes from here, through the RangeValue base.
    int PercentShown() const override { return percent; }
    // Set directly by the test. Changing it tells nobody, so NotifyValueChanged has to follow.
    int percent = 0;
};

TEST(AccessibleControls, EditsAreNamedByTheStaticBeforeThemAndLabelledByIt) {
    auto& d = *new Dialog(nullptr, kNaming);
    ASSERT_TRUE(d.Create());
    QAccessibleInterface* first = Of(d.Item(101));
    QAccessibleInterface* second = Of(d.Item(103));
    // The name follows the label, also when the label's text is set later;
    // the edit's own text is its value, not its name.
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("Install to:"));
    // Static 100 is still empty, and an empty label counts as a label: the name is empty and does
    // not fall back to the caption "Naming".
    EXPECT_EQ(first->text(QAccessible::Name), QString());
    d.SetItemText(100, QStringLiteral("Corvex 1.0 Disk 1"));
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Corvex 1.0 Disk 1"));
    EXPECT_EQ(first->text(QAccessible::Value), QStringLiteral("C:\\OLD"));
    // The relation is checked from both ends, the edit giving its label and the label its edit.
    // Each end must list exactly one partner, so the pair 100 and 101 cannot leak into this one.
    const auto labels = second->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), d.Item(102));
    const auto labelled = Of(d.Item(102))->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled[0].first->object(), d.Item(103));
    d.Destroy();
    Settle();
}

TEST(AccessibleControls, AnEditWithoutALabelIsNamedByTheCaption) {
    auto& d = *new Dialog(nullptr, kUnlabelled);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(NameOf(d.Item(1000)), QStringLiteral("Information"));
    d.SetCaption(QStringLiteral("Install Information"));
    EXPECT_EQ(NameOf(d.Item(1000)), QStringLiteral("Install Information"));
    // A name the program gives stays.
    d.Item(1000)->setAccessibleName(QStringLiteral("read me"));
    // This caption must not replace the name set just above, although the two earlier captions did
    // reach the edit.
    d.SetCaption(QStringLiteral("Other"));
    EXPECT_EQ(NameOf(d.Item(1000)), QStringLiteral("read me"));
    // A push button is named by its own text without the "&", whatever the caption says.
    EXPECT_EQ(NameOf(d.Item(4)), QStringLiteral("Continue"));
    d.Destroy();
    Settle();
}

TEST(AccessibleControls, AnEditThatIsOnlyDrawnIsANamelessFiller) {
    auto& d = *new Dialog(nullptr, kDecorated);
    ASSERT_TRUE(d.Create());
    // All three edits are disabled. 200 is empty and precedes static 202, so it is a filler. 201
    // precedes it too but holds "C:\", so it is a field named by the caption. 203 is empty but
    // follows 202, so it is a field named "Path:".
    const struct {
        int id;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {200, QAccessible::Whitespace, QString()},                        // not the caption
        {201, QAccessible::EditableText, QStringLiteral("Corvex Setup")}, // it shows a text
        {203, QAccessible::EditableText, QStringLiteral("Path:")},        // it has a label
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QAccessibleInterface* a = Of(d.Item(c.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        EXPECT_TRUE(a->state().disabled);
        const bool field = c.role == QAccessible::EditableText;
        // Only a field may offer a text interface. A filler that had one would still be read as
        // something to edit.
        EXPECT_EQ(a->textInterface() != nullptr, field);
        if (!field) {
            EXPECT_FALSE(a->state().focusable);
            // Having no action interface and having one with no actions are both accepted, as
            // either way nothing can be done to the frame.
            EXPECT_TRUE(a->actionInterface() == nullptr ||
                        a->actionInterface()->actionNames().isEmpty());
        }
    }
    // It is drawn as before: a framed, disabled edit.
    auto* frame = qobject_cast<QLineEdit*>(d.Item(200));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->hasFrame());
    EXPECT_FALSE(frame->isEnabled());
    // A new caption names the edit it named before, and still not the frame.
    d.SetCaption(QStringLiteral("Other"));
    EXPECT_EQ(NameOf(d.Item(201)), QStringLiteral("Other"));
    EXPECT_EQ(NameOf(d.Item(200)), QString());
    d.Destroy();
    Settle();
}

TEST(AccessibleControls, AStaticsNameAndTextFollowItsShownTextWithEvents) {
    auto& d = *new Dialog(nullptr, kNaming);
    ASSERT_TRUE(d.Create());
    QWidget* line = d.Item(105);
    QAccessibleInterface* a = Of(line);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Text"));
    // The "&" has to survive into the name, because 105 was created with NoPrefix.
    d.SetItemText(105, QStringLiteral("Copying Corvex Calculator & more"));
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Copying Corvex Calculator & more"));
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr);
    // Counted with the spaces and the ampersand: 7 + 1 + 6 + 1 + 10 + 1 + 1 + 1 + 4 = 32.
    EXPECT_EQ(text->characterCount(), 32);
    EXPECT_EQ(text->text(0, 7), QStringLiteral("Copying"));
    // A program's own name stays the name; the text is still read.
    line->setAccessibleName(QStringLiteral("display"));
    d.SetItemText(105, QStringLiteral("3.1416"));
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("display"));
    // The same text interface is read again after the change, so it must fetch the current text
    // and not keep an old one. An end of -1 reads to the end of the text.
    EXPECT_EQ(text->text(0, -1), QStringLiteral("3.1416"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("3.1416"));
    d.Destroy();
    Settle();
}

TEST(AccessibleControls, ARangeControlIsAProgressBarWithThePercentageShown) {
    // The class must be registered before Create, which builds the controls. The new widget is
    // given its parent at once, so the parent deletes it.
    RegisterControlClass("RANGETEST", [](QWidget* parent, const ControlTemplate&) {
        return new RangeControl(parent);
    });
    auto& d = *new Dialog(nullptr, kNaming);
    ASSERT_TRUE(d.Create());
    // RangeControl has no Q_OBJECT macro, so qobject_cast cannot tell it from a plain QWidget and
    // dynamic_cast is needed.
    auto* range = dynamic_cast<RangeControl*>(d.Item(106));
    ASSERT_NE(range, nullptr);
    QAccessibleInterface* a = Of(range);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), QString()); // not its template's "Text"
    QAccessibleValueInterface* value = a->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    // The field is written before the notification, so whoever asks for the value on hearing it
    // gets 42 and not the old 0.
    range->percent = 42;
    NotifyValueChanged(range);
    EXPECT_EQ(value->currentValue().toInt(), 42);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("42%"));
    d.Destroy();
    Settle();
}

TEST(AccessibleControls, MessageBoxesAreAlertsWithTheirTextAndNamedButtons) {
    const struct {
        MessageButtons buttons;
        std::vector<QString> names;
    } cases[] = {
        {MessageButtons::Ok, {QStringLiteral("OK")}},
        {MessageButtons::YesNoDefaultNo, {QStringLiteral("Yes"), QStringLiteral("No")}},
    };
    for (const auto& c : cases) {
        MessageBoxRequest request;
        request.text = QStringLiteral("The installation is not yet complete.\nAre you sure?");
        request.caption = QStringLiteral("Corvex Setup");
        request.icon = MessageIcon::Exclamation;
        request.buttons = c.buttons;
        // The box is owned by this pointer and goes at the end of each round, and the interface
        // taken from it must not be used after that.
        std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
        QAccessibleInterface* a = Of(box.get());
        EXPECT_EQ(a->role(), QAccessible::AlertMessage);
        EXPECT_EQ(a->text(QAccessible::Name), request.caption);
        // The whole message is the description, its line break included, while the caption alone
        // is the name.
        EXPECT_EQ(a->text(QAccessible::Description), request.text);
        std::vector<QString> names;
        for (QAbstractButton* b : box->buttons())
            names.push_back(NameOf(b));
        // The comparison covers the order as well as the texts, so Yes has to come before No.
        EXPECT_EQ(names, c.names);
    }
}

} // namespace
} // namespace corvex::window
