// SPDX-License-Identifier: MIT
// The Store and Recall dialogs on real widgets: register 00 preselected with
// the focus on OK, the register picked last written on OK, nothing written on
// Cancel, Esc or the close button.

#include "calc/engine/tests/quiet_host.h"
#include "calc/shell/register_dialog.h"
#include "platform/window/tests/test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvex::shell {
namespace {

using window::Dialog;
using window::testing::FocusOf;
using window::testing::Key;
using window::testing::ScriptedModals;

void Click(Dialog& d, int id) {
    QTest::mouseClick(d.Item(id), Qt::LeftButton);
}

// Runs `dialog` with `script` once it is up; a script that leaves it open
// ends it with -2.
int RunModal(Dialog& dialog, const std::function<void(Dialog&)>& script) {
    // Must be in place before Execute, which returns only when the dialog ends; the script runs
    // from inside that call.
    ScriptedModals modals;
    modals.onDialog = [&](Dialog& d) {
        script(d);
        // Without this, a script that fails to close the dialog would leave Execute waiting. No
        // test expects -2, so such a run shows up as a wrong result.
        if (d.IsRunning())
            d.EndDialog(-2);
    };
    const int result = dialog.Execute();
    EXPECT_TRUE(modals.boxes.empty());
    return result;
}

// How a run ends after the picks.
enum class End { OkButton, EnterKey, CancelButton, EscKey, CloseButton };

// Ends the dialog by the same input a user would give. OkButton and EnterKey lead to the Ok
// result, the other three to Cancel.
void Finish(Dialog& d, End end) {
    switch (end) {
    case End::OkButton:
        Click(d, window::DialogResult::Ok);
        break;
    case End::EnterKey:
        Key(d, Qt::Key_Return);
        break;
    case End::CancelButton:
        Click(d, window::DialogResult::Cancel);
        break;
    case End::EscKey:
        Key(d, Qt::Key_Escape);
        break;
    case End::CloseButton:
        d.Window()->close();
        break;
    }
}

// Gives each test a started engine whose registers all differ: register k holds 100 + k, so 07
// holds 107 and 12 holds 112. A value written to or read from the wrong register is therefore
// noticed.
class RegisterDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Start();
        for (std::size_t k = 0; k < engine::kRegisterCount; ++k)
            engine.registers[k] = 100.0 + static_cast<double>(k);
    }
    testing_support::QuietHost host;
    // Declared after host because members are constructed in order and the engine is built on the
    // host.
    engine::CalcEngine engine{host};
};

TEST_F(RegisterDialogs, StoreOpensOnRegister00WithTheFocusOnOk) {
    // One third has no exact binary form, so the stored value shows the rounding from long double
    // to double.
    engine.stack.w = 1.0L / 3.0L;
    RegisterDialog dialog(engine, RegisterAction::Store, nullptr);
    bool checked00 = false, focusOnOk = false;
    // Filled by the script while the dialog is up and checked after it has ended. A count of 1
    // together with checked00 means that 00 is the only button marked.
    int checkedCount = 0;
    const int result = RunModal(dialog, [&](Dialog& d) {
        checked00 = d.IsChecked(resources::kStoreFirstRegisterId);
        // The buttons' ids are consecutive, so register k is found at the first id plus k.
        for (int k = 0; k < 20; ++k)
            checkedCount += d.IsChecked(resources::kStoreFirstRegisterId + k) ? 1 : 0;
        focusOnOk = FocusOf(d) == d.Item(window::DialogResult::Ok);
        Finish(d, End::EnterKey);
    });
    EXPECT_TRUE(checked00);
    EXPECT_EQ(checkedCount, 1);
    EXPECT_TRUE(focusOnOk);
    EXPECT_EQ(result, window::DialogResult::Ok);
    // The double nearest the extended value; the others keep theirs.
    EXPECT_EQ(engine.registers[0], static_cast<double>(1.0L / 3.0L));
    for (std::size_t k = 1; k < engine::kRegisterCount; ++k)
        EXPECT_EQ(engine.registers[k], 100.0 + static_cast<double>(k));
}

TEST_F(RegisterDialogs, StoreWritesOnlyTheRegisterPickedLast) {
    struct Case {
        const char* name;
        std::vector<int> picks;
        End end;
        int written; // -1: none
    };
    // In the first case 12 receives W while 07, picked before it, keeps 107: a pick alone writes
    // nothing.
    const Case cases[] = {
        {"07 then 12, OK", {7, 12}, End::OkButton, 12},
        {"19, Enter", {19}, End::EnterKey, 19},
        {"back to 00", {5, 0}, End::OkButton, 0},
        {"Cancel", {7}, End::CancelButton, -1},
        {"Esc", {7}, End::EscKey, -1},
        {"close button", {7}, End::CloseButton, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the registers back to 100 + k for each case; otherwise the -2.5 written to 12 by
        // the first case would fail the second. W is set afterwards because SetUp also restarts
        // the engine.
        SetUp();
        engine.stack.w = -2.5L;
        RegisterDialog dialog(engine, RegisterAction::Store, nullptr);
        const int result = RunModal(dialog, [&](Dialog& d) {
            for (int k : c.picks)
                Click(d, resources::kStoreFirstRegisterId + k);
            Finish(d, c.end);
        });
        EXPECT_EQ(result, c.written >= 0 ? window::DialogResult::Ok : window::DialogResult::Cancel);
        for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k)
            EXPECT_EQ(engine.registers[static_cast<std::size_t>(k)],
                      k == c.written ? -2.5 : 100.0 + k)
                << "register " << k;
    }
}

// Moving the mark with the arrow keys picks the register it lands on.
TEST_F(RegisterDialogs, ArrowKeysPickTheRegisterMarked) {
    engine.stack.w = 9.0L;
    RegisterDialog dialog(engine, RegisterAction::Store, nullptr);
    bool marked = false;
    const int result = RunModal(dialog, [&](Dialog& d) {
        Click(d, resources::kStoreFirstRegisterId + 3);
        // The click marks 03 and Down moves the mark to 04, so OK must store 9 in 04 without a
        // click on that button.
        Key(d, Qt::Key_Down);
        marked = d.IsChecked(resources::kStoreFirstRegisterId + 4) &&
                 !d.IsChecked(resources::kStoreFirstRegisterId + 3);
        Click(d, window::DialogResult::Ok);
    });
    EXPECT_TRUE(marked);
    EXPECT_EQ(result, window::DialogResult::Ok);
    EXPECT_EQ(engine.registers[4], 9.0);
    // Register 03 was marked for a while but still holds 100 + 3.
    EXPECT_EQ(engine.registers[3], 103.0);
}

TEST_F(RegisterDialogs, RecallSetsWToTheRegisterPickedLast) {
    // Differs from the 112 given by SetUp, so the expected 2.5 can come from register 12 only.
    engine.registers[12] = 2.5;
    struct Case {
        const char* name;
        std::vector<int> picks;
        End end;
        long double w;
    };
    // With no pick, Enter recalls the preselected 00, which holds 100. The cancelled cases expect
    // the 7 that W holds before the dialog opens.
    const Case cases[] = {
        {"at once", {}, End::EnterKey, 100.0L},
        {"07 then 12", {7, 12}, End::OkButton, 2.5L},
        {"Cancel", {12}, End::CancelButton, 7.0L},
        {"Esc", {12}, End::EscKey, 7.0L},
        {"close button", {12}, End::CloseButton, 7.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since a recall changes W. The first value is W, the second X and
        // the last T, as the checks below read them.
        engine.stack = {7.0L, 1.0L, 2.0L, 3.0L, 4.0L};
        RegisterDialog dialog(engine, RegisterAction::Recall, nullptr);
        bool checked00 = false;
        const int result = RunModal(dialog, [&](Dialog& d) {
            checked00 = d.IsChecked(resources::kRecallFirstRegisterId);
            for (int k : c.picks)
                Click(d, resources::kRecallFirstRegisterId + k);
            Finish(d, c.end);
        });
        EXPECT_TRUE(checked00);
        // No register holds 7, so an expected W of 7 also marks the cases that end in Cancel.
        EXPECT_EQ(result, c.w == 7.0L ? window::DialogResult::Cancel : window::DialogResult::Ok);
        EXPECT_EQ(engine.stack.w, c.w);
        // Only W is the dialog's to write.
        EXPECT_EQ(engine.stack.x, 1.0L);
        EXPECT_EQ(engine.stack.t, 4.0L);
    }
}

// A register holds a double: W held in 80 bits comes back as the double
// nearest to it, exactly; a register never stored gives 0.
TEST_F(RegisterDialogs, StoreThenRecallGivesTheNearestDouble) {
    // Clears every register, which makes 06 one that was never stored when it is recalled at the
    // end.
    engine.registers = {};
    const long double third = 1.0L / 3.0L;
    engine.stack.w = third;
    RegisterDialog store(engine, RegisterAction::Store, nullptr);
    // An ASSERT, because the recall below means nothing unless this store ended with OK.
    ASSERT_EQ(RunModal(store,
                       [](Dialog& d) {
                           Click(d, resources::kStoreFirstRegisterId + 5);
                           Click(d, window::DialogResult::Ok);
                       }),
              window::DialogResult::Ok);
    // Overwrites W so that the value found after the recall must come from register 05 and not be
    // left over from the store.
    engine.stack.w = 7.0L;
    RegisterDialog recall(engine, RegisterAction::Recall, nullptr);
    ASSERT_EQ(RunModal(recall,
                       [](Dialog& d) {
                           Click(d, resources::kRecallFirstRegisterId + 5);
                           Click(d, window::DialogResult::Ok);
                       }),
              window::DialogResult::Ok);
    // The inner cast rounds to the nearest double and the outer one widens it without change,
    // which is the path W takes through the register.
    EXPECT_EQ(engine.stack.w, static_cast<long double>(static_cast<double>(third)));
    // Shows that the digits beyond a double were really lost; this holds only where long double is
    // more precise than double.
    EXPECT_NE(engine.stack.w, third);

    RegisterDialog never(engine, RegisterAction::Recall, nullptr);
    ASSERT_EQ(RunModal(never,
                       [](Dialog& d) {
                           Click(d, resources::kRecallFirstRegisterId + 6);
                           Click(d, window::DialogResult::Ok);
                       }),
              window::DialogResult::Ok);
    // W held the rounded third until now, so the 0 must have come from register 06.
    EXPECT_EQ(engine.stack.w, 0.0L);
}

} // namespace
} // namespace corvex::shell
