// SPDX-License-Identifier: MIT
// Accelerator tables: which key presses match which entries, and the
// program-wide translation that comes before every window's own keys.

#include "platform/window/accelerators.h"

#include "platform/window/dialog.h"
#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace corvex::window {
namespace {

using testing::Key;
using testing::ScriptedModals;
using testing::Settle;

// Entries of each kind that the keypad relies on.
constexpr AcceleratorEntry kEntries[] = {
    CharAccel(u'_', 95),
    CharAccel(16, 150), // Ctrl+P
    KeyAccel(LetterKey('H'), 203),
    CharAccel(u'D', 215),
    CharAccel(u'5', 53),
    CharAccel(u'%', 37),
    KeyAccel(VirtualKey::Backspace, 8),
    KeyAccel(VirtualKey::Enter, 13),
    KeyAccel(VirtualKey::NumpadDivide, 47),
    KeyAccel(VirtualKey::NumpadDecimal, 46),
    KeyAccel(LetterKey('S'), 83),
    KeyAccel(VirtualKey::F7, 93),
    KeyAccel(VirtualKey::Up, 69),
    KeyAccel(VirtualKey::Down, 40),
    KeyAccel(VirtualKey::Shift, 154, KeyModifier::Shift),
};
constexpr AcceleratorTable kTable{"KEYS", kEntries};

// One key press and the id it should match; the name appears in the failure message.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    std::optional<int> id;
};

// Character entries compare the character typed, key entries the key with its exact modifiers. So
// D needs Shift to give 215, as only the capital is listed, while H gives 203 from the plain key
// and nothing with Shift. P is the 16th letter, so Ctrl+P stands for character 16 and has to give
// 150 even when the event carries no text. The two / keys share one Qt key code; only
// KeypadModifier tells them apart.
TEST(AcceleratorMatch, EachKeyMatchesItsEntryOrNone) {
    const KeyCase cases[] = {
        {"capital D", Qt::Key_D, Qt::ShiftModifier, "D", 215},
        {"lower-case d", Qt::Key_D, Qt::NoModifier, "d", std::nullopt},
        {"H key", Qt::Key_H, Qt::NoModifier, "h", 203},
        {"Shift+H: a key entry wants exactly its modifiers", Qt::Key_H, Qt::ShiftModifier, "H",
         std::nullopt},
        {"Ctrl+H", Qt::Key_H, Qt::ControlModifier, "\x08", std::nullopt},
        {"Ctrl+P types character 16", Qt::Key_P, Qt::ControlModifier, "\x10", 150},
        {"Ctrl+P reported without text", Qt::Key_P, Qt::ControlModifier, "", 150},
        {"Ctrl+Shift+P types character 16 too", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier,
         "", 150},
        {"the Shift key itself", Qt::Key_Shift, Qt::NoModifier, "", 154},
        {"Shift+5 types %", Qt::Key_5, Qt::ShiftModifier, "%", 37},
        {"numeric-pad 5 types 5", Qt::Key_5, Qt::KeypadModifier, "5", 53},
        {"numeric-pad /", Qt::Key_Slash, Qt::KeypadModifier, "/", 47},
        {"main-keyboard / has no entry", Qt::Key_Slash, Qt::NoModifier, "/", std::nullopt},
        {"numeric-pad .", Qt::Key_Period, Qt::KeypadModifier, ".", 46},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"numeric-pad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"Up arrow", Qt::Key_Up, Qt::NoModifier, "", 69},
        {"Down arrow", Qt::Key_Down, Qt::NoModifier, "", 40},
        {"F7", Qt::Key_F7, Qt::NoModifier, "", 93},
        {"F10 has no entry", Qt::Key_F10, Qt::NoModifier, "", std::nullopt},
        {"underscore", Qt::Key_Underscore, Qt::ShiftModifier, "_", 95},
        {"Alt+S is no key entry and types no character", Qt::Key_S, Qt::AltModifier, "s",
         std::nullopt},
        {"Alt+Shift+D types no character", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, "D",
         std::nullopt},
    };
    for (const KeyCase& c : cases) {
        // fromLatin1 turns "\x10" into the single character 16 and "" into an empty text, the two
        // ways Ctrl+P is reported here.
        QKeyEvent event(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(MatchAccelerator(kTable, KeyInputFromEvent(event)), c.id) << c.name;
    }
}

TEST(AcceleratorMatch, TheFirstMatchingEntryWinsAndKeyEntriesComeBeforeCharacters) {
    constexpr AcceleratorEntry entries[] = {
        CharAccel(u'e', 1),
        KeyAccel(LetterKey('E'), 69),
        KeyAccel(LetterKey('E'), 70),
    };
    const AcceleratorTable table{"E", entries};
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    // The character entry for e stands first in the table, yet 69 is expected, because key entries
    // are tried before characters. The second E entry, 70, loses by order alone.
    EXPECT_EQ(MatchAccelerator(table, KeyInputFromEvent(e)), 69);
}

// A main window that records its commands.
class Main : public Dialog {
  public:
    explicit Main(const DialogTemplate& t) : Dialog(nullptr, t) {}
    std::vector<Command> commands;
    std::vector<Command> notifications;

  protected:
    // Commands and notifications go to separate lists, so a test can tell an accelerator's command
    // from a button's click.
    void DefaultCommand(const Command& c) override { commands.push_back(c); }
    void DefaultNotification(const Command& c) override { notifications.push_back(c); }
};

std::vector<int> Ids(const std::vector<Command>& v) {
    std::vector<int> ids;
    for (const Command& c : v)
        ids.push_back(c.id);
    return ids;
}

// Only main is given a table. Both windows use the same template, so the 5 is typed into a window
// that has a control 53 of its own and still has to arrive in main.
TEST(AcceleratorTranslation, KeysOfAnyWindowOfTheProgramBecomeTheMainWindowsCommands) {
    auto* main = new Main(testing::kPad);
    ASSERT_TRUE(main->Create());
    main->UseAccelerators(kTable);
    auto* other = new Main(testing::kPad);
    ASSERT_TRUE(other->Create());

    Key(*main, Qt::Key_H);
    QTest::keyClick(other->Item(53), Qt::Key_5, Qt::NoModifier); // typed in the other window
    Key(*main, Qt::Key_D);                                       // lower case: nothing
    // A window that is not a dialog (such as the help viewer) keeps its keys.
    QLineEdit plain;
    plain.show();
    QTest::keyClick(&plain, Qt::Key_5);
    EXPECT_EQ(plain.text(), "5");
    // H gives 203 and the 5 typed in the other window gives 53. A third id would mean that
    // lower-case d or the 5 in the plain edit was translated. An ASSERT, as the next lines index
    // the list.
    ASSERT_EQ(Ids(main->commands), (std::vector<int>{203, 53}));
    EXPECT_EQ(main->commands[0].source, CommandSource::Accelerator);
    EXPECT_EQ(main->commands[0].code, 1);
    EXPECT_TRUE(other->commands.empty());

    main->Destroy();
    Settle();
    // With the main window gone its table translates nothing.
    QTest::keyClick(other->Item(53), Qt::Key_H);
    EXPECT_TRUE(other->commands.empty());
    other->Destroy();
    Settle();
}

TEST(AcceleratorTranslation, TheTableComesBeforeDialogKeysAndMnemonics) {
    // S is both a key entry and the "&Sto" button's mnemonic; Alt+S only
    // the mnemonic. Enter is an entry, so no dialog key.
    auto* main = new Main(testing::kPad);
    ASSERT_TRUE(main->Create());
    main->UseAccelerators(kTable);
    Key(*main, Qt::Key_S);
    Key(*main, Qt::Key_Return);
    Key(*main, Qt::Key_S, Qt::AltModifier);
    // S gives 83 and Return 13; Alt+S must not add a third command, as the S entry wants no
    // modifier.
    EXPECT_EQ(Ids(main->commands), (std::vector<int>{83, 13}));
    ASSERT_EQ(main->notifications.size(), 1u);
    // The button's id is 83 too, the same as the S entry's, so the source is what tells the click
    // from the accelerator.
    EXPECT_EQ(main->notifications[0].id, 83);
    EXPECT_EQ(main->notifications[0].source, CommandSource::Control);
    main->Destroy();
    Settle();
}

TEST(AcceleratorTranslation, NothingIsTranslatedWhileAModalRunLasts) {
    auto* main = new Main(testing::kPad);
    ASSERT_TRUE(main->Create());
    main->UseAccelerators(kTable);
    ScriptedModals modals;
    Dialog form(nullptr, testing::kForm);
    QString typed;
    modals.onDialog = [&](Dialog&) {
        QTest::keyClicks(form.Item(10), "5");
        // Taken while the dialog still runs, so that the check afterwards needs no live edit.
        typed = form.ItemText(10);
        // Sent straight to main during the run; had it been translated, 203 would be in the list.
        Key(*main, Qt::Key_H);
        form.EndDialog(DialogResult::Ok);
    };
    form.Execute();
    // Neither the 5 nor the H may have become a command, though both have entries in the table.
    EXPECT_TRUE(main->commands.empty());
    EXPECT_TRUE(typed.endsWith("5")); // the dialog's edit had the key
    // The same key gives 203 now that the run is over, so the table was held back, not lost.
    Key(*main, Qt::Key_H);
    EXPECT_EQ(Ids(main->commands), (std::vector<int>{203}));
    main->Destroy();
    Settle();
}

} // namespace
} // namespace corvex::window
