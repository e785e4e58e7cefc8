// SPDX-License-Identifier: MIT
#include "calc/display/forms/prefs_form.h"

namespace corvex::display {
namespace {

// The labels the keypad shows for each mode, translated where it shows them
// (in the keypad template's context).
struct AngleButton {
    int id;
    engine::AngleMode mode;
    std::string_view label;
};
// The labels are views into static storage, so the form can keep them without copying.
constexpr AngleButton kAngleButtons[] = {
    {resources::kPrefsDegreesId, engine::AngleMode::Degrees,
     CORVEX_TRANSLATABLE("CALC", "Degrees")},
    {resources::kPrefsRadiansId, engine::AngleMode::Radians,
     CORVEX_TRANSLATABLE("CALC", "Radians")},
    {resources::kPrefsHmsId, engine::AngleMode::HMS, CORVEX_TRANSLATABLE("CALC", "H.MS")},
};

struct TypeButton {
    int id;
    DisplayType type;
    std::string_view label;
};
constexpr TypeButton kTypeButtons[] = {
    {resources::kPrefsFixedId, DisplayType::Fixed, CORVEX_TRANSLATABLE("CALC", "Fixed")},
    {resources::kPrefsSciId, DisplayType::Sci, CORVEX_TRANSLATABLE("CALC", "Sci")},
};

} // namespace

void PrefsForm::Init(std::string_view digitFieldText) {
    // Going through RadioClicked sets the choice, its label and its chosen flag together, so OK
    // straight after set-up passes the angle and type checks.
    RadioClicked(resources::kPrefsFixedId);
    RadioClicked(resources::kPrefsDegreesId);
    DigitFieldNotified(digitFieldText);
}

bool PrefsForm::RadioClicked(int id) {
    // The two groups have separate fields and flags, so a click in one leaves the other's choice
    // alone, and a later click in the same group replaces the earlier one.
    for (const AngleButton& b : kAngleButtons) {
        if (b.id == id) {
            angleChoice_ = b.mode;
            angleText_ = b.label;
            angleChosen_ = true;
            return true;
        }
    }
    for (const TypeButton& b : kTypeButtons) {
        if (b.id == id) {
            typeChoice_ = b.type;
            typeText_ = b.label;
            typeChosen_ = true;
            return true;
        }
    }
    return false;
}

void PrefsForm::DigitFieldNotified(std::string_view fieldText) {
    // An empty field is stored as a zero character, which fails the range test below, so clearing
    // the field also cancels an earlier good digit.
    digitText_[0] = fieldText.empty() ? '\0' : fieldText.front();
    digitsValid_ = digitText_[0] >= '1' && digitText_[0] <= '9';
}

std::optional<Refusal> PrefsForm::CloseCheck() {
    // All three tests come before the first write, so a refusal cannot leave the engine half
    // updated.
    if (!angleChosen_ || !digitsValid_ || !typeChosen_) {
        return kIncomplete;
    }
    engine_->angleMode = angleChoice_;
    engine::CopyLabel(engine_->angleLabel, angleText_);
    engine::CopyLabel(engine_->typeLabel, typeText_);
    engine_->displayType = typeChoice_;
    // digitsValid_ guarantees a character from '1' to '9', so '4' becomes 4 and the result is 1 to
    // 9.
    engine_->digitCount = static_cast<std::int16_t>(digitText_[0] - '0');
    return std::nullopt;
}

} // namespace corvex::display
