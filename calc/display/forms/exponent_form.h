// SPDX-License-Identifier: MIT
// ExponentForm: the close check of the exponent dialog (the EEX key), apart
// from its widgets. On acceptance it scales W itself, before the dialog ends.
#pragma once

#include "calc/display/forms/refusal.h"
#include "calc/engine/engine.h"
#include "calc/resources/resource_ids.h"

#include <optional>
#include <string_view>

namespace corvex::display {

// 10 to the power n in extended precision: exact up to 10^27, a few units in
// the last place beyond; for negative n the reciprocal of 10^-n.
long double ExtendedPowerOfTen(int n);

class ExponentForm {
  public:
    // The exponent field's text in the template "EEKAMOUSE" (its control is
    // resources::kExponentFieldId).
    static constexpr std::string_view kTemplateText = "2";
    // The dialog reads at most this many characters of the field.
    static constexpr std::size_t kReadLength = 3;

    static constexpr Refusal kOutOfRange{
        CORVEX_TRANSLATABLE("Refusal", "Enter a number between -99 and 99 (0 has no effect)."),
        CORVEX_TRANSLATABLE("Refusal", "Input Error"), engine::MessageIcon::Exclamation};

    explicit ExponentForm(engine::CalcEngine& engine) : engine_(&engine) {}

    // The power that the first three characters of `fieldText` ask for:
    // blanks skipped, an optional sign, digits up to the first other
    // character; no digits give 0.
    static int ReadPower(std::string_view fieldText);

    // Asked before OK may end the dialog, with the field's text. A power from
    // -99 to 99 other than 0 multiplies W by 10 to that power and answers
    // nothing (OK may end the dialog); otherwise W is untouched and the
    // answer is the refusal to show, and the dialog stays open. The result is
    // not range-checked here: the command that opened the dialog does that.
    std::optional<Refusal> CloseCheck(std::string_view fieldText);

  private:
    engine::CalcEngine* engine_;
};

} // namespace corvex::display
