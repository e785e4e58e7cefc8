// SPDX-License-Identifier: MIT
#include "calc/shell/rules/register_form.h"

#include "calc/engine/tests/quiet_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvex::shell {
namespace {

// Drives the form on an engine without any dialog, making the calls a dialog would make: Init,
// then Pick, then CloseCheck for OK. Set-up gives register k the value 100 + k and W one third, so
// a write to the wrong register or a lost W shows up. One third has no exact binary form, which
// lets the rounding to double be seen.
class RegisterForms : public testing::Test {
  protected:
    void SetUp() override {
        for (std::size_t k = 0; k < engine::kRegisterCount; ++k) {
            engine.registers[k] = 100.0 + static_cast<double>(k);
        }
        engine.stack.w = 1.0L / 3.0L;
    }

    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
};

struct PickCase {
    std::vector<int> picks; // after the set-up picked 00
    int written;            // the one register OK writes
};

// RegisterForms already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class StorePicks : public RegisterForms, public testing::WithParamInterface<PickCase> {};

TEST_P(StorePicks, OkWritesOnlyTheLastPickedRegister) {
    const PickCase& c = GetParam();
    RegisterForm form(engine, RegisterAction::Store);
    form.Init();
    for (int k : c.picks) {
        form.Pick(k);
    }
    EXPECT_EQ(form.Picked(), c.written);
    form.CloseCheck();
    for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k) {
        // With picks 7 then 12, register 12 gets the rounded third and register 7 must still hold
        // 107.
        const double expected =
            k == c.written ? static_cast<double>(1.0L / 3.0L) : 100.0 + static_cast<double>(k);
        EXPECT_EQ(engine.registers[k], expected) << "register " << k;
    }
    EXPECT_EQ(engine.stack.w, 1.0L / 3.0L);
}

// An empty list leaves the pick of 00 made by Init. In the last case 20, -1 and 100 are out of
// range, so 5 stays picked.
INSTANTIATE_TEST_SUITE_P(Cases, StorePicks,
                         testing::Values(PickCase{{}, 0}, PickCase{{7, 12}, 12}, PickCase{{19}, 19},
                                         PickCase{{12, 7}, 7}, PickCase{{5, 20, -1, 100}, 5}));

TEST_F(RegisterForms, StoreRoundsToDoubleAndRecallWidensExactly) {
    RegisterForm store(engine, RegisterAction::Store);
    store.Init();
    store.Pick(3);
    store.CloseCheck();
    const double stored = static_cast<double>(1.0L / 3.0L);
    EXPECT_EQ(engine.registers[3], stored);

    // Replaces the third in W, so the value checked below can only come from the register.
    engine.stack.w = 42.0L;
    RegisterForm recall(engine, RegisterAction::Recall);
    recall.Init();
    recall.Pick(3);
    recall.CloseCheck();
    EXPECT_EQ(engine.stack.w, static_cast<long double>(stored));
    // Holds where long double is more precise than double; where the two formats are equal,
    // nothing is lost in the store.
    EXPECT_NE(engine.stack.w, 1.0L / 3.0L);
}

TEST_F(RegisterForms, RecallWithoutPickingGivesRegisterZero) {
    RegisterForm recall(engine, RegisterAction::Recall);
    recall.Init();
    recall.CloseCheck();
    EXPECT_EQ(engine.stack.w, 100.0L);
}

// Uses its own engine because the fixture fills the registers. W starts at 5, so a zero must come
// from the recall.
TEST(RegisterFormsFresh, RecallOfAnUnstoredRegisterGivesZero) {
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    engine.stack.w = 5.0L;
    RegisterForm recall(engine, RegisterAction::Recall);
    recall.Init();
    recall.Pick(17);
    recall.CloseCheck();
    EXPECT_EQ(engine.stack.w, 0.0L);
}

// Each form goes out of scope after its pick without CloseCheck, as when a dialog is cancelled.
TEST_F(RegisterForms, NothingIsWrittenWithoutOk) {
    const auto before = engine.registers;
    {
        RegisterForm store(engine, RegisterAction::Store);
        store.Init();
        store.Pick(9);
    }
    {
        RegisterForm recall(engine, RegisterAction::Recall);
        recall.Init();
        recall.Pick(9);
    }
    EXPECT_EQ(engine.registers, before);
    EXPECT_EQ(engine.stack.w, 1.0L / 3.0L);
}

TEST_F(RegisterForms, NoRegisterIsMarkedBeforeTheSetUp) {
    RegisterForm store(engine, RegisterAction::Store);
    RegisterForm recall(engine, RegisterAction::Recall);
    EXPECT_EQ(store.Picked(), -1);
    EXPECT_EQ(recall.Picked(), -1);
    store.CloseCheck();
    recall.CloseCheck();
    // Store's unset candidate for 00 is 0, so a stray write would replace the 100; a stray recall
    // would put 100 in W.
    EXPECT_EQ(engine.registers[0], 100.0);
    EXPECT_EQ(engine.stack.w, 1.0L / 3.0L);
}

} // namespace
} // namespace corvex::shell
