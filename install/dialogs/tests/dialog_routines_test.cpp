// SPDX-License-Identifier: MIT
// What the setup program's dialogs share: their place on the screen, the
// texts they take from the setup file, and the two message boxes.

#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/tests/scripted_user.h"
#include "install/infparse/infparse.h"
#include "platform/window/dialog_units.h"

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

using testing::ScriptedUser;
using enum window::ControlKind;
using enum window::DialogStyle;

// The first case gives (640 - 200) / 2 = 220 and (480 - 150) / 3 = 110. In the second, 439 / 2 and
// 329 / 3 drop their fractions. The last tells truncation from rounding down: -2 / 3 is 0, where
// rounding down would give -1.
TEST(CenteredPosition, HalfAcrossAThirdDownTruncatingTowardZero) {
    const std::tuple<QSize, QSize, QPoint> cases[] = {
        {{640, 480}, {200, 150}, {220, 110}},
        {{640, 480}, {201, 151}, {219, 109}},
        {{640, 480}, {640, 480}, {0, 0}},
        // Larger than the screen: negative, the divisions truncating toward
        // zero (-161 / 2 is -80, -121 / 3 is -40).
        {{640, 480}, {801, 601}, {-80, -40}},
        {{1024, 768}, {1026, 770}, {-1, 0}},
    };
    for (const auto& [screen, window, position] : cases)
        EXPECT_EQ(CenteredPosition(screen, window), position)
            << window.width() << "x" << window.height();
}

// The texts cover the ways a lookup can go: a section and key that exist, a sentence ending in a
// dot, an empty value, a key that is missing, a dot with nothing behind it, and no dot at all.
// Three controls share the id -1, so a substitution that went by id could not reach them all. The
// expected lists below follow this order, so a control added here needs an entry in them.
constexpr window::ControlTemplate kControls[] = {
    {10, Static, "data.defdir", {4, 4, 100, 10}},
    {11, Static, "Click Continue to begin the installation.", {4, 16, 100, 10}},
    {12, Static, "dialog.empty", {4, 28, 100, 10}},
    {13, Static, "dialog.missing", {4, 40, 100, 10}},
    {-1, Static, "infofile.", {4, 52, 100, 10}},
    {-1, Static, "nodots", {4, 64, 100, 10}},
    {-1, GroupBox, "dialog.group", {2, 2, 150, 80}},
    {1, PushButton, "dialog.button", {4, 86, 40, 14}},
    {2, Edit, "data.defdir", {50, 86, 60, 12}},
};

constexpr window::DialogTemplate kTemplate = {
    .name = "TEXTS",
    .caption = "dialog.caption",
    .styles = Popup | Caption | ModalFrame | SetFont,
    .rect = {0, 0, 160, 104},
    .font = {"Helv", 8},
    .controls = kControls,
};

class SubstituteTextsTest : public ::testing::Test {
  protected:
    // The default setup image is shared by the whole program; clearing it keeps this test's values
    // from reaching the next one.
    ~SubstituteTextsTest() override { InfSetDefaultImage(nullptr); }
    // The texts of the template's dialog after SubstituteTexts, caption first.
    std::vector<std::string> Texts(const char* setupFile) {
        // The image has to be in place before the dialog runs, since the substitution reads from
        // it.
        InfSetDefaultImage(SetupInfo::FromBytes(setupFile));
        window::Dialog dialog(nullptr, kTemplate);
        std::vector<std::string> texts;
        // The script is filed under the template's name and runs while Execute has the dialog
        // open. It may hold texts by reference because Execute returns before Texts does.
        user_.dialogs["TEXTS"].push_back([&texts](window::Dialog& d) {
            SubstituteTexts(d);
            texts.push_back(d.Caption().toStdString());
            for (int i = 0; i < d.ItemCount(); ++i)
                texts.push_back(d.ItemTextAt(i).toStdString());
            // Without this the modal Execute would go on waiting for an answer.
            d.EndDialog(1);
        });
        dialog.Execute();
        return texts;
    }
    ScriptedUser user_;
};

// An empty value and a missing key differ: "dialog.empty" becomes an empty text, while
// "dialog.missing" keeps its name although its section exists. The quotes around the caption's
// value are not part of it.
TEST_F(SubstituteTextsTest, DottedNamesFoundInTheSetupFileTakeTheirValues) {
    EXPECT_EQ(Texts("[dialog]\n"
                    "caption = \"Corvex Setup\"\n"
                    "empty =\n"
                    "group = Options\n"
                    "button = Go\n"
                    "[data]\n"
                    "defdir = C:\\CORVEX\n"
                    "[infofile]\n"
                    "x = 1\n\n"),
              (std::vector<std::string>{
                  "Corvex Setup",
                  "C:\\CORVEX",
                  "Click Continue to begin the installation.",
                  "", // found with an empty value
                  "dialog.missing",
                  "infofile.",
                  "nodots",
                  "Options",
                  "Go",
                  "C:\\CORVEX",
              }));
}

// With neither section present, the result is the template's own texts, caption first.
TEST_F(SubstituteTextsTest, WithoutTheKeysEveryTextStaysAsWritten) {
    EXPECT_EQ(Texts("[other]\nx = 1\n\n"),
              (std::vector<std::string>{"dialog.caption", "data.defdir",
                                        "Click Continue to begin the installation.", "dialog.empty",
                                        "dialog.missing", "infofile.", "nodots", "dialog.group",
                                        "dialog.button", "data.defdir"}));
}

TEST_F(SubstituteTextsTest, AnEmptyCaptionValueEmptiesTheCaption) {
    EXPECT_EQ(Texts("[dialog]\ncaption =\n\n").front(), "");
}

// Centres itself when it opens, as every dialog of the setup program does,
// by the size its window has then (the window manager's frame may come later).
class CentredDialog : public window::Dialog {
  public:
    CentredDialog() : Dialog(nullptr, kTemplate) {}
    QSize sizeWhenCentred;

  protected:
    // The size is noted before CenterDialog runs because the position is worked out from it; a
    // frame added later could change the window's size, and the test would then expect another
    // place.
    void SetupWindow() override {
        sizeWhenCentred = WindowRect().size();
        CenterDialog(*this);
    }
};

// Here the substitution is reached through SetupWindow and CenterDialog, not called by the script.
// The script reads the place and caption while the window is open, and just the top left corner is
// compared, against the size noted at centring.
TEST_F(SubstituteTextsTest, CenterDialogPlacesTheWindowAndSubstitutes) {
    InfSetDefaultImage(SetupInfo::FromBytes("[dialog]\ncaption = Here\n\n"));
    CentredDialog dialog;
    QRect rect;
    QString caption;
    user_.dialogs["TEXTS"].push_back([&](window::Dialog& d) {
        rect = d.WindowRect();
        caption = d.Caption();
        d.EndDialog(1);
    });
    dialog.Execute();
    EXPECT_EQ(caption, "Here");
    EXPECT_EQ(rect.topLeft(), CenteredPosition(window::ScreenSize(), dialog.sizeWhenCentred));
}

TEST(MessageBoxes, ConfirmAndAlertAreSystemModalExclamationBoxes) {
    ScriptedUser user;
    // The answers are used up in order: Yes and No for the two confirmations, which must return
    // true and false, and Ok for the alert.
    user.answers = {window::DialogResult::Yes, window::DialogResult::No, window::DialogResult::Ok};
    EXPECT_TRUE(ConfirmBox(432));
    EXPECT_FALSE(ConfirmBox(432));
    AlertBox(435);
    ASSERT_EQ(user.requests.size(), 3u);
    for (const window::MessageBoxRequest& r : user.requests) {
        EXPECT_EQ(r.owner, nullptr);
        EXPECT_EQ(r.caption, "Install Error");
        EXPECT_EQ(r.icon, window::MessageIcon::Exclamation);
        EXPECT_TRUE(r.systemModal);
    }
    // No is the default button, so pressing Enter by habit does not end an unfinished
    // installation.
    EXPECT_EQ(user.requests[0].buttons, window::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(user.requests[0].text,
              "The installation is not yet complete.\nAre you sure you want to exit Install ?");
    EXPECT_EQ(user.requests[2].buttons, window::MessageButtons::Ok);
    EXPECT_EQ(user.requests[2].text, "Insufficent disk space on\nspecified destination drive.");
}

// The bytes C3 A9 are "é" in UTF-8. A lone E9 is not valid UTF-8, so it is read as one character
// per byte, which is "é" as well. SetupText writes UTF-8 in both cases, so a text read from the
// single-byte form comes back one byte longer.
TEST(ShownText, Utf8OrOneCharacterPerByte) {
    EXPECT_EQ(ShownText("Caf\xc3\xa9"), QString::fromUtf8("Café"));
    EXPECT_EQ(ShownText("Caf\xe9"), QString::fromUtf8("Café"));
    EXPECT_EQ(SetupText(QString::fromUtf8("Café")), "Caf\xc3\xa9");
}

} // namespace
} // namespace corvex::install
