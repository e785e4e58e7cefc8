// SPDX-License-Identifier: MIT
// The engine's dialogs as the keypad window runs them: each is opened by its
// key, answered on its real widgets, and leaves its effect (or none) on the
// engine and the keypad's fields.

#include "calc/engine/command_table.h"
#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"

#include <QAction>
#include <QLineEdit>

namespace corvex::testing {
namespace {

namespace ids = resources;
using ::testing::ElementsAreArray;

// The click is delivered before this returns, so a caller can look at the dialog's state on the
// next line, as the refused digit field does with IsRunning.
void Click(window::Dialog& dialog, int id) {
    QTest::mouseClick(dialog.Item(id), Qt::LeftButton);
}

// The cast is unchecked, so the id must name a line edit. The text replaces whatever the field
// held when the dialog opened instead of being typed behind it.
void SetField(window::Dialog& dialog, int id, const char* text) {
    static_cast<QLineEdit*>(dialog.Item(id))->setText(QString::fromLatin1(text));
}

// One run of a dialog from key to effect. The answer runs inside the dialog's modal loop and has
// to end it, while check runs after the last key click has returned and sees the engine and the
// fields as the dialog left them.
struct DialogCase {
    const char* what;
    std::string_view keys;                       // keypad keys clicked, the last opens the dialog
    std::string_view templateName;               // the dialog expected to run
    std::function<void(window::Dialog&)> answer; // drives the dialog to its end
    std::vector<std::string> messages;           // message boxes shown, in order
    std::function<void(const engine::CalcEngine&, const RecordingWindow&)> check;
};

// The cases do not build on one another: each gets a program of its own, so its expectations start
// from the default settings, an empty stack and empty registers.
const DialogCase kCases[] = {
    {"Preferences OK at once resets the settings",
     "prefs",
     "PREF",
     [](window::Dialog& d) { Click(d, ids::kOkId); },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow& k) {
         EXPECT_EQ(e.displayType, display::DisplayType::Fixed);
         EXPECT_EQ(e.digitCount, 4);
         EXPECT_EQ(k.ItemText(ids::kAngleLabelId), "Degrees");
         EXPECT_EQ(k.ItemText(ids::kTypeLabelId), "Fixed");
     }},
    {"Preferences Radians, Scientific, 2 digits",
     "prefs",
     "PREF",
     [](window::Dialog& d) {
         // The radio buttons and the field take effect on the engine through OK, so all three are
         // set before that click.
         Click(d, ids::kPrefsRadiansId);
         Click(d, ids::kPrefsSciId);
         SetField(d, ids::kPrefsDigitsId, "2");
         Click(d, ids::kOkId);
     },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow& k) {
         EXPECT_EQ(e.angleMode, engine::AngleMode::Radians);
         EXPECT_EQ(e.digitCount, 2);
         EXPECT_EQ(k.ItemText(ids::kAngleLabelId), "Radians");
         EXPECT_EQ(k.ItemText(ids::kTypeLabelId), "Sci");
     }},
    {"Preferences refuses a digit field of 0, then Cancel changes nothing",
     "prefs",
     "PREF",
     [](window::Dialog& d) {
         Click(d, ids::kPrefsHmsId);
         // Zero digits is refused with a message box, which the watch answers with OK by itself.
         // The dialog is then still running and needs the Cancel below to end, and that Cancel
         // must also discard the angle mode picked above.
         SetField(d, ids::kPrefsDigitsId, "0");
         Click(d, ids::kOkId);
         EXPECT_TRUE(d.IsRunning()) << "the refusal keeps the dialog open";
         Click(d, ids::kCancelId);
     },
     {"Please fill in all fields. (Cancel to exit)"},
     [](const engine::CalcEngine& e, const RecordingWindow& k) {
         EXPECT_EQ(e.angleMode, engine::AngleMode::Degrees);
         EXPECT_EQ(k.ItemText(ids::kAngleLabelId), "Degrees");
     }},
    {"exponent OK on the untouched field multiplies by 100",
     "1.5 eex",
     "EEKAMOUSE",
     [](window::Dialog& d) { Click(d, ids::kOkId); },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow&) {
         // The field opens on a power of 2, so 1.5 becomes 1.5 * 100 = 150. The result stands in
         // both W and X, and the display changes to scientific.
         EXPECT_EQ(e.stack.w, 150.0L);
         EXPECT_EQ(e.stack.x, 150.0L);
         EXPECT_EQ(e.displayType, display::DisplayType::Sci);
     }},
    {"exponent refuses 0; Cancel then says no power was selected",
     "7 eex",
     "EEKAMOUSE",
     [](window::Dialog& d) {
         // Two messages come from one run: OK on 0 gives the range message and keeps the dialog
         // open, then Cancel gives the second. The expected list depends on that order.
         SetField(d, ids::kExponentFieldId, "0");
         Click(d, ids::kOkId);
         Click(d, ids::kCancelId);
     },
     {"Enter a number between -99 and 99 (0 has no effect).", "Power not selected."},
     [](const engine::CalcEngine& e, const RecordingWindow&) {
         EXPECT_EQ(e.stack.w, 7.0L); // entered and pushed before the dialog
         EXPECT_EQ(e.stack.x, 7.0L);
         EXPECT_EQ(e.displayType, display::DisplayType::Fixed);
     }},
    {"Store into the register picked last",
     "7 enter sto",
     "STORE",
     [](window::Dialog& d) {
         // The dialog opens with the focus on OK, so Enter alone would accept the register it
         // proposes.
         EXPECT_EQ(d.Window()->focusWidget(), d.Item(ids::kOkId));
         // Register buttons have consecutive ids, so the offset from the first is the register
         // number. Picking 12 after 7 must move the choice, leaving register 7 at zero.
         Click(d, ids::kStoreFirstRegisterId + 7);
         Click(d, ids::kStoreFirstRegisterId + 12);
         Click(d, ids::kOkId);
     },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow&) {
         EXPECT_EQ(e.registers[12], 7.0);
         EXPECT_EQ(e.registers[7], 0.0);
     }},
    {"Store Cancel writes no register",
     "7 sto",
     "STORE",
     [](window::Dialog& d) { Click(d, ids::kCancelId); },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow&) {
         for (double r : e.registers)
             EXPECT_EQ(r, 0.0);
         EXPECT_EQ(e.stack.x, 7.0L); // the entry was committed
     }},
    {"Recall register 00, never stored, drops the typed number",
     "3 rcl",
     "RECALL",
     [](window::Dialog& d) { Click(d, ids::kOkId); },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow& k) {
         // Register 00 is the choice when nothing is picked, and it holds 0 in a new program. The
         // recalled 0 replaces the typed 3 and is shown formatted with four digits.
         EXPECT_EQ(e.stack.w, 0.0L);
         EXPECT_EQ(k.ItemText(ids::kDisplayId), "0.0000");
     }},
    {"Recall Cancel keeps the number being typed",
     "3 rcl",
     "RECALL",
     [](window::Dialog& d) { Click(d, ids::kCancelId); },
     {},
     [](const engine::CalcEngine& e, const RecordingWindow& k) {
         // Cancel must not commit the entry: a committed 3 would read 3.0000 and further digits
         // would start a new number.
         EXPECT_TRUE(e.entry.open);
         EXPECT_EQ(k.ItemText(ids::kDisplayId), "3");
     }},
};

TEST_F(KeypadTest, EachDialogOpensFromItsKeyAndLeavesItsEffect) {
    for (const DialogCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A second program beside the fixture's, made anew per case so that settings, stack and
        // registers do not carry over. The fixture's modal watch serves it too, as the observer is
        // set for the whole process.
        RecordingApp own;
        ASSERT_TRUE(own.InitInstance());
        RecordingWindow* k = own.Keypad();
        // Without this the clicks would be recorded but not reach the engine, and no dialog would
        // open.
        k->runEngine = true;
        // The watch outlives the case, so boxes left by the one before would be counted here.
        modals.boxes.clear();
        // Stays empty if no dialog opens, which then fails the comparison with the template name.
        // It is a view, so the name it refers to must outlive the closed dialog.
        std::string_view ran;
        modals.onDialog = [&](window::Dialog& d) {
            ran = d.Template().name;
            c.answer(d);
        };
        const std::vector<engine::CommandId> keys = engine::KeySequence(c.keys).value();
        // A command id is also the item id of its key. The click on the last key returns once the
        // dialog has ended, so the checks below need no waiting.
        for (engine::CommandId id : keys)
            QTest::mouseClick(k->Item(static_cast<int>(id)), Qt::LeftButton);
        EXPECT_EQ(ran, c.templateName);
        std::vector<std::string> shown;
        for (const auto& box : modals.boxes)
            shown.push_back(box.text.toStdString());
        // Compares number and order as well as text, so an empty list in the case means that no
        // message box may appear.
        EXPECT_THAT(shown, ElementsAreArray(c.messages));
        c.check(k->Engine(), *k);
    }
}

TEST_F(KeypadTest, AboutRunsFromTheMenuAndEndsWithItsEnterButton) {
    keypad->runEngine = true;
    QString caption;
    modals.onDialog = [&](window::Dialog& d) {
        // Read while the dialog is running, since its window may be gone once the trigger returns.
        caption = d.Window()->windowTitle();
        Click(d, ids::kOkId);
    };
    keypad->MenuItem(ids::kAboutCommandId)->trigger();
    EXPECT_EQ(caption, "About Corvex    ");
    // After the dialog the display holds the formatted zero, whereas a keypad that has just
    // started shows a plain 0.
    EXPECT_EQ(keypad->ItemText(ids::kDisplayId), "0.0000");
}

TEST_F(KeypadTest, EngineMessagesAreOwnedByTheKeypad) {
    keypad->runEngine = true;
    // Cancelling the exponent dialog is what brings up the engine's message box, whose owner,
    // caption and icon are checked here.
    modals.onDialog = [](window::Dialog& d) { Click(d, ids::kCancelId); };
    QTest::mouseClick(Key("eex"), Qt::LeftButton);
    ASSERT_EQ(modals.boxes.size(), 1u);
    EXPECT_EQ(modals.boxes[0].owner, keypad->Window());
    EXPECT_EQ(modals.boxes[0].caption, "EEX");
    EXPECT_EQ(modals.boxes[0].icon, window::MessageIcon::Information);
}

} // namespace
} // namespace corvex::testing
