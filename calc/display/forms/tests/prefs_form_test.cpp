// SPDX-License-Identifier: MIT
#include "calc/display/forms/prefs_form.h"

#include "calc/engine/tests/quiet_host.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace corvex::display {
namespace {

// One user action in the dialog: a radio button click (by control id) or
// the digit field reporting its text.
using Action = std::variant<int, std::string_view>;

// A copy of the five settings that the close check writes. The labels are strings so that they can
// be compared with the engine's character arrays by content.
struct Settings {
    engine::AngleMode angle;
    std::string angleLabel;
    std::string typeLabel;
    DisplayType type;
    int digits;
};

// One dialog session: optional set-up, then the actions in order, then a single close check. A
// refused case names kBefore as its outcome, since a refusal must not write anything.
struct PrefsCase {
    const char* name;
    bool init; // whether the dialog's set-up ran
    std::vector<Action> actions;
    bool accepted;
    Settings after; // what the engine holds after the close check
};

// Settings unlike the dialog's starting ones, so OK visibly resets them and a
// refusal visibly keeps them.
const Settings kBefore{engine::AngleMode::Radians, "Radians", "Sci", DisplayType::Sci, 7};
// What OK gives right after Init: the Degrees and Fixed buttons it clicks, and the 4 of the
// template's digit field.
const Settings kDefaults{engine::AngleMode::Degrees, "Degrees", "Fixed", DisplayType::Fixed, 4};

// Takes the settings by value, so the shared constants stay unchanged while a case varies the
// digit count alone.
Settings With(Settings s, int digits) {
    s.digits = digits;
    return s;
}

// Each case gets its own fixture, so no setting carries over from one to the next. The host is
// declared before the engine because the engine is constructed with it and keeps a pointer to it.
class PrefsFormTable : public testing::TestWithParam<PrefsCase> {
  protected:
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};

    // The engine's constructor has already reset it to Fixed, Degrees and four digits, which would
    // hide a missing write in the default cases, so each setting is overwritten here.
    void SetUp() override {
        engine.angleMode = kBefore.angle;
        engine::CopyLabel(engine.angleLabel, kBefore.angleLabel);
        engine::CopyLabel(engine.typeLabel, kBefore.typeLabel);
        engine.displayType = kBefore.type;
        engine.digitCount = static_cast<std::int16_t>(kBefore.digits);
    }
};

TEST_P(PrefsFormTable, CloseCheck) {
    const PrefsCase& c = GetParam();
    PrefsForm form(engine);
    // Without Init all three flags are clear, which lets a case show that each field has to answer
    // before OK is accepted.
    if (c.init) {
        form.Init();
    }
    for (const Action& a : c.actions) {
        // get_if gives null when the action holds a text, so the other branch can take the
        // string_view without a further test.
        if (const int* id = std::get_if<int>(&a)) {
            form.RadioClicked(*id);
        } else {
            form.DigitFieldNotified(std::get<std::string_view>(a));
        }
    }
    const auto refusal = form.CloseCheck();
    // An empty optional means that OK may end the dialog, hence the negation.
    EXPECT_EQ(!refusal, c.accepted);
    if (refusal) {
        EXPECT_EQ(refusal->text, "Please fill in all fields. (Cancel to exit)");
        EXPECT_EQ(refusal->caption, "Can't Leave Yet");
        EXPECT_EQ(refusal->icon, engine::MessageIcon::Stop);
    }
    // The settings are compared after refusals as well, which proves that a failed check leaves
    // all five untouched.
    EXPECT_EQ(engine.angleMode, c.after.angle);
    EXPECT_STREQ(engine.angleLabel.data(), c.after.angleLabel.c_str());
    EXPECT_STREQ(engine.typeLabel.data(), c.after.typeLabel.c_str());
    EXPECT_EQ(engine.displayType, c.after.type);
    EXPECT_EQ(engine.digitCount, c.after.digits);
}

// The digit cases follow the first-character rule: "12" gives 1 and "3x" gives 3, while "05", " 5"
// and "+5" are refused although a usable digit comes second. In the cases with several
// notifications the last one decides, so "6" followed by an empty field is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsFormTable,
    testing::Values(
        PrefsCase{"OkAtOnceResets", true, {}, true, kDefaults},
        PrefsCase{"RadiansScientific",
                  true,
                  {resources::kPrefsRadiansId, resources::kPrefsSciId},
                  true,
                  {engine::AngleMode::Radians, "Radians", "Sci", DisplayType::Sci, 4}},
        PrefsCase{"HmsLabel",
                  true,
                  {resources::kPrefsHmsId},
                  true,
                  {engine::AngleMode::HMS, "H.MS", "Fixed", DisplayType::Fixed, 4}},
        PrefsCase{"LastClickOfAGroupCounts",
                  true,
                  {resources::kPrefsSciId, resources::kPrefsHmsId, resources::kPrefsFixedId,
                   resources::kPrefsDegreesId},
                  true,
                  kDefaults},
        PrefsCase{"NineDigits", true, {std::string_view("9")}, true, With(kDefaults, 9)},
        PrefsCase{
            "OnlyFirstCharacterCounts", true, {std::string_view("12")}, true, With(kDefaults, 1)},
        PrefsCase{"DigitThenJunk", true, {std::string_view("3x")}, true, With(kDefaults, 3)},
        PrefsCase{"EmptyField", true, {std::string_view("")}, false, kBefore},
        PrefsCase{"Zero", true, {std::string_view("0")}, false, kBefore},
        PrefsCase{"ZeroFirst", true, {std::string_view("05")}, false, kBefore},
        PrefsCase{"Letter", true, {std::string_view("a5")}, false, kBefore},
        PrefsCase{"Blank", true, {std::string_view(" 5")}, false, kBefore},
        PrefsCase{"Minus", true, {std::string_view("-5")}, false, kBefore},
        PrefsCase{"Plus", true, {std::string_view("+5")}, false, kBefore},
        PrefsCase{"LastNotificationCounts",
                  true,
                  {std::string_view(""), std::string_view("6")},
                  true,
                  With(kDefaults, 6)},
        PrefsCase{"SpoiledAfterAGoodDigit",
                  true,
                  {std::string_view("6"), std::string_view("")},
                  false,
                  kBefore},
        // Nothing has answered before the set-up runs.
        PrefsCase{"NoSetUpDigitOnly", false, {std::string_view("5")}, false, kBefore},
        PrefsCase{"NoSetUpNoType",
                  false,
                  {resources::kPrefsDegreesId, std::string_view("5")},
                  false,
                  kBefore},
        PrefsCase{"NoSetUpAllAnswered",
                  false,
                  {resources::kPrefsRadiansId, resources::kPrefsFixedId, std::string_view("2")},
                  true,
                  {engine::AngleMode::Radians, "Radians", "Fixed", DisplayType::Fixed, 2}},
        // No control of the dialog carries id 356 (a third display type).
        PrefsCase{"NoThirdDisplayType",
                  false,
                  {resources::kPrefsDegreesId, 356, std::string_view("5")},
                  false,
                  kBefore}),
    [](const testing::TestParamInfo<PrefsCase>& info) { return std::string(info.param.name); });

// A refusal must not clear the form: the Radians click made before it still counts once the digit
// is corrected.
TEST(PrefsForm, RefusedCheckKeepsTheFormOpenForCorrection) {
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    PrefsForm form(engine);
    form.Init();
    form.RadioClicked(resources::kPrefsRadiansId);
    form.DigitFieldNotified("0");
    // The digit field holds "0", so the whole check fails even though both radio groups have
    // answered.
    ASSERT_TRUE(form.CloseCheck().has_value());
    EXPECT_EQ(engine.angleMode, engine::AngleMode::Degrees);
    // The label is still empty, as the engine's reset left it; an accepted check would have
    // written "Radians".
    EXPECT_EQ(engine.angleLabel[0], '\0');

    // Only the digit field reports again; the angle and type choices are those made before the
    // refusal.
    form.DigitFieldNotified("8");
    EXPECT_FALSE(form.CloseCheck().has_value());
    EXPECT_EQ(engine.angleMode, engine::AngleMode::Radians);
    EXPECT_EQ(engine.digitCount, 8);
}

TEST(PrefsForm, UnknownIdsAreNotRadioButtons) {
    testing_support::QuietHost host;
    engine::CalcEngine engine{host};
    PrefsForm form(engine);
    // 350 and 356 lie just outside the radio button range of 351 to 355, so they catch a lookup
    // that is off by one at either end.
    for (int id : {350, 356, 357, 1, 2}) {
        EXPECT_FALSE(form.RadioClicked(id)) << id;
    }
    // Init was not called, so a set flag could only come from one of the ids above.
    EXPECT_FALSE(form.AngleChosen());
    EXPECT_FALSE(form.TypeChosen());
}

} // namespace
} // namespace corvex::display
