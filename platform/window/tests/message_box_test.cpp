// SPDX-License-Identifier: MIT
// Message boxes: exact texts, icons, buttons and the ways out of them; and
// the observer that answers them in tests.

#include "platform/window/message_box.h"

#include "platform/window/command.h"
#include "platform/window/tests/test_support.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::window {
namespace {

// The text spans two lines and the caption ends in four spaces on purpose of the checks below: a
// box that trimmed or reflowed either would fail them, and the scale test counts on the two lines.
MessageBoxRequest Request(MessageIcon icon, MessageButtons buttons) {
    return {nullptr,
            "The installation is not yet complete.\nAre you sure you want to exit Install ?",
            "About Corvex    ",
            icon,
            buttons,
            false};
}

TEST(MessageBox, ShowsCaptionAndTextExactlyWithItsIcon) {
    const std::pair<MessageIcon, QMessageBox::Icon> icons[] = {
        {MessageIcon::Stop, QMessageBox::Critical},
        {MessageIcon::Exclamation, QMessageBox::Warning},
        {MessageIcon::Information, QMessageBox::Information},
        {MessageIcon::None, QMessageBox::NoIcon},
    };
    for (const auto& [ours, qt] : icons) {
        auto box = BuildMessageBox(Request(ours, MessageButtons::Ok));
        EXPECT_EQ(box->icon(), qt);
        EXPECT_EQ(box->text(),
                  "The installation is not yet complete.\nAre you sure you want to exit Install ?");
        // Under Qt's default, AutoText, a text that looks like markup would be rendered as rich
        // text.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->windowTitle(), "About Corvex    ");
    }
    // Markup-looking text stays text.
    auto box =
        BuildMessageBox({nullptr, "<b>x<>y</b>", "[*]", MessageIcon::None, MessageButtons::Ok});
    EXPECT_EQ(box->text(), "<b>x<>y</b>");
    box->show();
    // Qt takes "[*]" in a widget's title as the place of its modified mark and drops it from the
    // title on screen. So this reads the native window's title, which exists only once the box has
    // been shown.
    EXPECT_EQ(box->windowHandle()->title(), "[*]");
}

TEST(MessageBox, OkHasOneButtonAndYesNoItsChosenDefault) {
    auto ok = BuildMessageBox(Request(MessageIcon::Stop, MessageButtons::Ok));
    ASSERT_EQ(ok->buttons().size(), 1);
    EXPECT_EQ(ok->standardButton(ok->buttons()[0]), QMessageBox::Ok);

    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton byDefault;
    } yesNoCases[] = {{MessageButtons::YesNo, QMessageBox::Yes},
                      {MessageButtons::YesNoDefaultNo, QMessageBox::No}};
    for (const auto& c : yesNoCases) {
        auto yesNo = BuildMessageBox(Request(MessageIcon::Exclamation, c.buttons));
        ASSERT_EQ(yesNo->buttons().size(), 2);
        EXPECT_EQ(yesNo->defaultButton(), yesNo->button(c.byDefault));
        // Neither button stands for closing, so the frame must not offer it.
        EXPECT_FALSE(yesNo->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
}

// Presses Esc in the modal box once it runs; if the box is still open after
// it, notes so and leaves with Enter, as a user would.
void PressEscInModalBox(bool* stayedOpen) {
    // ShowMessageBox blocks in the box's own event loop, so the key press has to be queued before
    // the call. The timer fires inside that loop, while the caller's flag is still alive.
    QTimer::singleShot(0, [stayedOpen] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        *stayedOpen = box->isVisible();
        // Without this second key the modal loop would not end and the test would hang.
        if (*stayedOpen)
            QTest::keyClick(box, Qt::Key_Return);
    });
}

// A plain QMessageBox lets Esc press the only button with the No role, so Qt's defaults alone
// would close a Yes/No box here.
TEST(MessageBox, EscAnswersOkInAnOkBoxAndNothingInAYesNoBox) {
    // Starts as true so that the first check passes only if the timer's code has run and cleared
    // it.
    bool stayedOpen = true;
    PressEscInModalBox(&stayedOpen);
    EXPECT_EQ(ShowMessageBox(Request(MessageIcon::Information, MessageButtons::Ok)),
              DialogResult::Ok);
    EXPECT_FALSE(stayedOpen);
    // Enter then gives the default.
    PressEscInModalBox(&stayedOpen);
    EXPECT_EQ(ShowMessageBox(Request(MessageIcon::Exclamation, MessageButtons::YesNoDefaultNo)),
              DialogResult::No);
    EXPECT_TRUE(stayedOpen);
    PressEscInModalBox(&stayedOpen);
    EXPECT_EQ(ShowMessageBox(Request(MessageIcon::Exclamation, MessageButtons::YesNo)),
              DialogResult::Yes);
    EXPECT_TRUE(stayedOpen);
}

TEST(MessageBox, AYesNoBoxCannotBeClosedFromItsFrame) {
    auto box = BuildMessageBox(Request(MessageIcon::Exclamation, MessageButtons::YesNo));
    box->show();
    // close() returns false when the widget ignores the close event.
    EXPECT_FALSE(box->close());
    EXPECT_TRUE(box->isVisible());
}

TEST(MessageBox, AnObserverAnswersInsteadOfTheUser) {
    // Must exist before the box is asked for: the call then returns the scripted answer without
    // waiting for a key or click.
    testing::ScriptedModals modals;
    modals.answer = DialogResult::Yes;
    QWidget owner;
    EXPECT_EQ(ShowMessageBox(&owner, "Power not selected.", "EEX", MessageIcon::Information,
                             MessageButtons::YesNo),
              DialogResult::Yes);
    // Stops the test here if nothing was recorded, before boxes[0] is read.
    ASSERT_EQ(modals.boxes.size(), 1u);
    EXPECT_EQ(modals.boxes[0].owner, &owner);
    EXPECT_EQ(modals.boxes[0].text, "Power not selected.");
    EXPECT_EQ(modals.boxes[0].caption, "EEX");
    EXPECT_EQ(modals.boxes[0].icon, MessageIcon::Information);
}

} // namespace
} // namespace corvex::window

namespace corvex::window {
namespace {

// What a box shows at a scale: its font's size, its icon's width, its text's
// lines, its width; and the radio button mark of the style it shares with
// the dialogs.
struct Shown {
    // In pixels; QFont gives -1 here for a font sized in points.
    int fontPixels;
    int iconWidth;
    // Whole lines, rounded down: a label 35 pixels high with a line spacing of 16 counts as 2.
    int textLines;
    int width;
    int radioMark;
};

// The override is set before the box is built, so that building and measuring see the same scale,
// and cleared before returning so that it doesn't leak into later tests.
Shown ShownAt(double scale) {
    SetScreenScaleOverride(scale);
    auto box = BuildMessageBox(Request(MessageIcon::Exclamation, MessageButtons::YesNo));
    box->show();
    QCoreApplication::processEvents();
    // These are object names Qt gives its own labels. If the text label is not found, its line
    // count is 0 and the test below fails instead of crashing.
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    Shown shown{box->font().pixelSize(), icon ? icon->pixmap().width() : 0,
                text ? text->height() / QFontMetrics(text->font()).lineSpacing() : 0, box->width(),
                box->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)};
    box->hide();
    SetScreenScaleOverride(std::nullopt);
    return shown;
}

TEST(MessageBox, FollowsTheScreenScaleAsTheDialogsDo) {
    const Shown one = ShownAt(1.0);
    const Shown two = ShownAt(2.0);
    EXPECT_EQ(one.fontPixels, QtFontFor({}, 1.0).pixelSize());
    EXPECT_EQ(two.fontPixels, QtFontFor({}, 2.0).pixelSize());
    EXPECT_EQ(two.iconWidth, 2 * one.iconWidth);
    // The two-line question stays on two lines, and the box twice as wide.
    EXPECT_EQ(one.textLines, 2);
    EXPECT_EQ(two.textLines, 2);
    // Rounding and fixed margins need not double exactly, so a fifth of the single width is
    // allowed: for 300 pixels, anything from 540 to 660 passes.
    EXPECT_NEAR(two.width, 2 * one.width, one.width / 5);
    EXPECT_EQ(two.radioMark, 2 * one.radioMark);
}

} // namespace
} // namespace corvex::window
