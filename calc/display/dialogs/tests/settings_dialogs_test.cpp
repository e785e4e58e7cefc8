// SPDX-License-Identifier: MIT
// The Preferences and exponent dialogs on real widgets: OK, the refusal
// message box and Cancel, and what each leaves in the engine record.

#include "calc/display/dialogs/exponent_dialog.h"
#include "calc/display/dialogs/prefs_dialog.h"
#include "calc/engine/tests/quiet_host.h"
#include "platform/window/tests/test_support.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace corvex::display {
namespace {

using window::Dialog;
using window::testing::FocusOf;
using window::testing::Key;
using window::testing::ScriptedModals;

// Runs each dialog modally with a script in the user's place, then checks the result, the message
// boxes and the engine record. A test builds the dialog on the fixture's engine and hands it to
// RunModal, whose script clicks and types while Execute() is still running. The cases of a test
// share one engine, so the loops put the settings or W back before each case. The starting
// settings differ from the dialog's own choice, which tells written from untouched.
std::string Label(const engine::ModeLabel& label) {
    // Bounded by the array's size, so a label that fills it with no ending zero is still read
    // correctly.
    return std::string(label.data(), strnlen(label.data(), label.size()));
}

// Also presses OK and Cancel: window::DialogResult::Ok and Cancel serve as the buttons' control
// ids as well as the dialog's results.
void Click(Dialog& d, int id) {
    QTest::mouseClick(d.Item(id), Qt::LeftButton);
}

// Replaces the field's text by typing, as the user would (the field takes
// only what fits its width).
void Type(Dialog& d, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(d.Item(id));
    ASSERT_NE(edit, nullptr);
    // With everything selected, one Backspace empties the field, which also covers an empty
    // `text`, where nothing is typed afterwards.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
}

// Runs `dialog` with `script` driving it once it is up. A script that fails
// to end the dialog ends it with -2, so the fault shows as a wrong result.
struct Outcome {
    int result = 0;
    std::vector<window::MessageBoxRequest> boxes;
};
// Execute() blocks until the dialog ends, so the script runs inside that call and the references
// the lambda captures stay valid. The hook has to be set before Execute(), or nothing would drive
// the dialog.
Outcome RunModal(Dialog& dialog, const std::function<void(Dialog&)>& script) {
    ScriptedModals modals;
    modals.onDialog = [&](Dialog& d) {
        script(d);
        // A script that ended the dialog itself keeps its result; -2 is apart from Ok, Cancel and
        // the -1 of a window that could not be made.
        if (d.IsRunning())
            d.EndDialog(-2);
    };
    Outcome out;
    out.result = dialog.Execute();
    out.boxes = modals.boxes;
    return out;
}

class SettingsDialogs : public ::testing::Test {
  protected:
    // Also called by hand at the start of looped cases, so it has to restore every setting that OK
    // can write.
    void SetUp() override {
        engine.Start();
        // Settings other than the dialog's own starting choice.
        engine.angleMode = engine::AngleMode::Radians;
        engine.displayType = DisplayType::Sci;
        engine.digitCount = 7;
        engine::CopyLabel(engine.angleLabel, "Radians");
        engine::CopyLabel(engine.typeLabel, "Sci");
    }

    void ExpectSettingsUntouched() {
        EXPECT_EQ(engine.angleMode, engine::AngleMode::Radians);
        EXPECT_EQ(engine.displayType, DisplayType::Sci);
        EXPECT_EQ(engine.digitCount, 7);
        EXPECT_EQ(Label(engine.angleLabel), "Radians");
        EXPECT_EQ(Label(engine.typeLabel), "Sci");
    }

    // Declared before the engine, which is constructed from it: members are built in this order
    // and destroyed in reverse.
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
};

// ---- Preferences

TEST_F(SettingsDialogs, PrefsOpensOnFixedDegreesFourAndOkWritesThem) {
    PrefsDialog dialog(engine, nullptr);
    bool fixed = false, degrees = false, focusOnDigits = false;
    QString digits, name;
    const Outcome out = RunModal(dialog, [&](Dialog& d) {
        fixed = d.IsChecked(resources::kPrefsFixedId);
        degrees = d.IsChecked(resources::kPrefsDegreesId);
        focusOnDigits = FocusOf(d) == d.Item(resources::kPrefsDigitsId);
        digits = d.ItemText(resources::kPrefsDigitsId);
        name = d.Item(resources::kPrefsDigitsId)->accessibleName();
        Click(d, window::DialogResult::Ok);
    });
    EXPECT_TRUE(fixed);
    EXPECT_TRUE(degrees);
    EXPECT_TRUE(focusOnDigits);
    EXPECT_EQ(digits, "4");
    EXPECT_EQ(name, "Number of decimal digits");
    EXPECT_EQ(out.result, window::DialogResult::Ok);
    EXPECT_TRUE(out.boxes.empty());
    // SetUp left Radians, Sci and 7, so Degrees, Fixed and 4 show that OK wrote the dialog's
    // preset choice.
    EXPECT_EQ(engine.angleMode, engine::AngleMode::Degrees);
    EXPECT_EQ(engine.displayType, DisplayType::Fixed);
    EXPECT_EQ(engine.digitCount, 4);
    EXPECT_EQ(Label(engine.angleLabel), "Degrees");
    EXPECT_EQ(Label(engine.typeLabel), "Fixed");
}

TEST_F(SettingsDialogs, PrefsOkWritesTheLastChoiceOfEachGroup) {
    struct Case {
        std::vector<int> clicks;
        QString digits;
        engine::AngleMode angle;
        DisplayType type;
        int digitCount;
        const char* angleLabel;
        const char* typeLabel;
    };
    // In each group the last click wins: the third row clicks Sci and later Fixed, H.MS and later
    // Degrees. The second row leaves the type alone and gets the preset Fixed. "12" gives 1
    // because the dialog hands its form just the field's first character.
    const Case cases[] = {
        {{resources::kPrefsRadiansId, resources::kPrefsSciId},
         "12",
         engine::AngleMode::Radians,
         DisplayType::Sci,
         1,
         "Radians",
         "Sci"},
        {{resources::kPrefsHmsId},
         "9",
         engine::AngleMode::HMS,
         DisplayType::Fixed,
         9,
         "H.MS",
         "Fixed"},
        {{resources::kPrefsSciId, resources::kPrefsHmsId, resources::kPrefsFixedId,
          resources::kPrefsDegreesId},
         "2",
         engine::AngleMode::Degrees,
         DisplayType::Fixed,
         2,
         "Degrees",
         "Fixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleLabel + std::string(" ") + c.typeLabel);
        SetUp();
        PrefsDialog dialog(engine, nullptr);
        const Outcome out = RunModal(dialog, [&](Dialog& d) {
            for (int id : c.clicks)
                Click(d, id);
            Type(d, resources::kPrefsDigitsId, c.digits);
            Click(d, window::DialogResult::Ok);
        });
        EXPECT_EQ(out.result, window::DialogResult::Ok);
        EXPECT_TRUE(out.boxes.empty());
        EXPECT_EQ(engine.angleMode, c.angle);
        EXPECT_EQ(engine.displayType, c.type);
        EXPECT_EQ(engine.digitCount, c.digitCount);
        EXPECT_EQ(Label(engine.angleLabel), c.angleLabel);
        EXPECT_EQ(Label(engine.typeLabel), c.typeLabel);
    }
}

TEST_F(SettingsDialogs, PrefsRefusesAnUnusableDigitFieldAndStaysOpen) {
    struct Case {
        QString digits;
        bool byEnter; // Enter in the field chooses the default button, OK
    };
    const Case cases[] = {
        {"", false},  {"0", false}, {"a", false}, {" ", false},
        {"-", false}, {"+", true},  {"0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("digits \"" + c.digits.toStdString() + "\"" + (c.byEnter ? " Enter" : ""));
        SetUp();
        PrefsDialog dialog(engine, nullptr);
        bool openAfterOk = false;
        QWidget* window = nullptr;
        QString field;
        const Outcome out = RunModal(dialog, [&](Dialog& d) {
            // Kept to compare with the message box's owner after the dialog has ended; the pointer
            // is not followed.
            window = d.Window();
            Click(d, resources::kPrefsSciId);
            Type(d, resources::kPrefsDigitsId, c.digits);
            // Read back so that a character the field would not take cannot pass as a refusal of
            // that character.
            field = d.ItemText(resources::kPrefsDigitsId);
            if (c.byEnter)
                QTest::keyClick(d.Item(resources::kPrefsDigitsId), Qt::Key_Return);
            else
                Click(d, window::DialogResult::Ok);
            openAfterOk = d.IsRunning();
            Click(d, window::DialogResult::Cancel);
        });
        EXPECT_EQ(field, c.digits);
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(out.result, window::DialogResult::Cancel);
        // ASSERT because boxes[0] is read next. Exactly one box also shows that the Cancel click
        // raised none.
        ASSERT_EQ(out.boxes.size(), 1u);
        EXPECT_EQ(out.boxes[0].text, "Please fill in all fields. (Cancel to exit)");
        EXPECT_EQ(out.boxes[0].caption, "Can't Leave Yet");
        EXPECT_EQ(out.boxes[0].icon, window::MessageIcon::Stop);
        EXPECT_EQ(out.boxes[0].buttons, window::MessageButtons::Ok);
        EXPECT_EQ(out.boxes[0].owner, window);
        ExpectSettingsUntouched();
    }
}

TEST_F(SettingsDialogs, PrefsRefusedThenCorrectedIsAccepted) {
    PrefsDialog dialog(engine, nullptr);
    // The refused OK leaves the dialog running, so the script can type again; the single box
    // belongs to the "0".
    const Outcome out = RunModal(dialog, [&](Dialog& d) {
        Type(d, resources::kPrefsDigitsId, "0");
        Click(d, window::DialogResult::Ok);
        Type(d, resources::kPrefsDigitsId, "6");
        Click(d, window::DialogResult::Ok);
    });
    EXPECT_EQ(out.result, window::DialogResult::Ok);
    EXPECT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(engine.digitCount, 6);
}

// Cancel, Esc and the close button end the dialog without the close check:
// no message even for an unusable field, and nothing written.
TEST_F(SettingsDialogs, PrefsCancelPathsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> end;
    };
    const Case cases[] = {
        {"Cancel", [](Dialog& d) { Click(d, window::DialogResult::Cancel); }},
        {"Esc", [](Dialog& d) { Key(d, Qt::Key_Escape); }},
        {"close button", [](Dialog& d) { d.Window()->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "3" would pass the close check and "0" would not, so a path that ran the check would
        // either write settings or show a box.
        for (const QString& digits : {QString("3"), QString("0")}) {
            SetUp();
            PrefsDialog dialog(engine, nullptr);
            const Outcome out = RunModal(dialog, [&](Dialog& d) {
                // H.MS and Fixed differ from the engine's Radians and Sci, so a choice written in
                // spite of Cancel would be noticed.
                Click(d, resources::kPrefsHmsId);
                Click(d, resources::kPrefsFixedId);
                Type(d, resources::kPrefsDigitsId, digits);
                c.end(d);
            });
            EXPECT_EQ(out.result, window::DialogResult::Cancel);
            EXPECT_TRUE(out.boxes.empty());
            ExpectSettingsUntouched();
        }
    }
}

// ---- Exponent

TEST_F(SettingsDialogs, ExponentOkScalesWByTheFirstThreeCharacters) {
    struct Case {
        const char* field; // nullptr: the template's "2" untouched
        int power;
    };
    // The text is cut to three characters before the number is read: "-100" becomes "-10" and
    // gives -10, "0012" becomes "001" and gives 1. A leading blank or plus is accepted, and "5x"
    // ends at the x with 5.
    const Case cases[] = {
        {nullptr, 2}, {"-99", -99}, {"99", 99}, {"-100", -10}, {"+5", 5},
        {" 5", 5},    {"5x", 5},    {"-1", -1}, {"0012", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field ? c.field : "(untouched)");
        // Set anew for each case, as OK scales W in place and the factors would pile up.
        engine.stack.w = 3.0L;
        ExponentDialog dialog(engine, nullptr);
        const Outcome out = RunModal(dialog, [&](Dialog& d) {
            // The field holds the text whether or not it would fit when
            // typed: only its first three characters may count.
            if (c.field)
                qobject_cast<QLineEdit*>(d.Item(resources::kExponentFieldId))->setText(c.field);
            Click(d, window::DialogResult::Ok);
        });
        EXPECT_EQ(out.result, window::DialogResult::Ok);
        EXPECT_TRUE(out.boxes.empty());
        // Compared with no tolerance, so the expected value is built with ExtendedPowerOfTen; a
        // decimal literal such as 0.3L could differ in the last bit.
        EXPECT_EQ(engine.stack.w, ExtendedPowerOfTen(c.power) * 3.0L);
    }
}

TEST_F(SettingsDialogs, ExponentTypedPowerIsRead) {
    engine.stack.w = 2.0L;
    ExponentDialog dialog(engine, nullptr);
    bool focusOnField = false;
    const Outcome out = RunModal(dialog, [&](Dialog& d) {
        focusOnField = FocusOf(d) == d.Item(resources::kExponentFieldId);
        Type(d, resources::kExponentFieldId, "-3");
        Key(d, Qt::Key_Return);
    });
    EXPECT_TRUE(focusOnField);
    EXPECT_EQ(out.result, window::DialogResult::Ok);
    // The compare is exact, so scaling by the power -3 has to give the same value that dividing 2
    // by 1000 rounds to.
    EXPECT_EQ(engine.stack.w, 2.0L / 1000.0L);
}

TEST_F(SettingsDialogs, ExponentRefusesZeroAndOutOfRangeAndLeavesW) {
    // Refused for different reasons: 0 with or without a sign, 100 out of range, no digits at the
    // start, and "1000", whose first three characters read as 100. The last row begins with
    // U+2212, a minus sign outside Latin-1 that reads as '?', so no number is found.
    for (const char* field : {"0", "100", "x5", "", "-", "+0", "-0", "1000", "\u22125"}) {
        SCOPED_TRACE(field);
        engine.stack.w = 3.0L;
        ExponentDialog dialog(engine, nullptr);
        bool openAfterOk = false;
        QWidget* window = nullptr;
        const Outcome out = RunModal(dialog, [&](Dialog& d) {
            window = d.Window();
            qobject_cast<QLineEdit*>(d.Item(resources::kExponentFieldId))
                ->setText(QString::fromUtf8(field));
            Click(d, window::DialogResult::Ok);
            openAfterOk = d.IsRunning();
            Click(d, window::DialogResult::Cancel);
        });
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(out.result, window::DialogResult::Cancel);
        ASSERT_EQ(out.boxes.size(), 1u);
        EXPECT_EQ(out.boxes[0].text, "Enter a number between -99 and 99 (0 has no effect).");
        EXPECT_EQ(out.boxes[0].caption, "Input Error");
        EXPECT_EQ(out.boxes[0].icon, window::MessageIcon::Exclamation);
        EXPECT_EQ(out.boxes[0].owner, window);
        // The close check itself does the scaling, so it has to refuse before it touches W.
        EXPECT_EQ(engine.stack.w, 3.0L);
    }
}

TEST_F(SettingsDialogs, ExponentCancelPathsLeaveW) {
    const std::function<void(Dialog&)> ends[] = {
        [](Dialog& d) { Click(d, window::DialogResult::Cancel); },
        [](Dialog& d) { Key(d, Qt::Key_Escape); },
        [](Dialog& d) { d.Window()->close(); },
    };
    for (const auto& end : ends) {
        engine.stack.w = 3.0L;
        ExponentDialog dialog(engine, nullptr);
        const Outcome out = RunModal(dialog, [&](Dialog& d) {
            // A power that OK would refuse: no message box means that the close check was not run.
            Type(d, resources::kExponentFieldId, "0");
            end(d);
        });
        EXPECT_EQ(out.result, window::DialogResult::Cancel);
        EXPECT_TRUE(out.boxes.empty());
        EXPECT_EQ(engine.stack.w, 3.0L);
    }
}

} // namespace
} // namespace corvex::display
