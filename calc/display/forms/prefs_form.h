// SPDX-License-Identifier: MIT
// PrefsForm: what the Preferences dialog knows and checks, apart from its
// widgets. The dialog forwards its control notifications here and asks
// CloseCheck before OK may end it; a terminal front end drives the same form.
#pragma once

#include "calc/display/format/display_type.h"
#include "calc/display/forms/refusal.h"
#include "calc/engine/angle_mode.h"
#include "calc/engine/engine.h"
#include "calc/resources/resource_ids.h"

#include <optional>
#include <string_view>

namespace corvex::display {

class PrefsForm {
  public:
    // The digit field's text in the template.
    static constexpr std::string_view kTemplateDigitText = "4";

    static constexpr Refusal kIncomplete{
        CORVEX_TRANSLATABLE("Refusal", "Please fill in all fields. (Cancel to exit)"),
        CORVEX_TRANSLATABLE("Refusal", "Can't Leave Yet"), engine::MessageIcon::Stop};

    // Nothing chosen yet: every flag clear.
    explicit PrefsForm(engine::CalcEngine& engine) : engine_(&engine) {}

    // The dialog's set-up: Fixed and Degrees are checked and answer as if
    // clicked (Fixed first), then the digit field, which takes the focus,
    // reports `digitFieldText`. The dialog never shows the current settings.
    void Init(std::string_view digitFieldText = kTemplateDigitText);

    // A radio button answered (ids 351 to 355; any other id is ignored).
    // Returns whether the id belongs to a radio button.
    bool RadioClicked(int id);

    // The digit field sent a notification (focus, change, update) and holds
    // `fieldText`. Only its first character counts: 1 to 9 is usable, an
    // empty field or any other first character is not.
    void DigitFieldNotified(std::string_view fieldText);

    // Asked before OK may end the dialog. When every field is usable, writes
    // angleMode, angleLabel, typeLabel, displayType and digitCount and
    // answers nothing (OK may end the dialog); otherwise changes nothing and
    // answers the refusal to show, and the dialog stays open.
    std::optional<Refusal> CloseCheck();

    engine::AngleMode AngleChoice() const { return angleChoice_; }
    DisplayType TypeChoice() const { return typeChoice_; }
    bool AngleChosen() const { return angleChosen_; }
    bool TypeChosen() const { return typeChosen_; }
    bool DigitsValid() const { return digitsValid_; }

  private:
    engine::CalcEngine* engine_;
    engine::AngleMode angleChoice_ = engine::AngleMode::Degrees;
    std::string_view angleText_;
    std::string_view typeText_;
    DisplayType typeChoice_ = DisplayType::Fixed;
    char digitText_[2] = {};
    bool angleChosen_ = false;
    bool typeChosen_ = false;
    bool digitsValid_ = false;
};

} // namespace corvex::display
