// SPDX-License-Identifier: MIT
// Refusal: the message box a dialog's close check shows when it will not let
// the dialog end with OK.
#pragma once

#include "calc/engine/engine_host.h"
#include "platform/translations/translatable.h"

#include <string_view>

namespace corvex::display {

// The context of the refusals' texts in the catalogues: each text and
// caption is marked CORVEX_TRANSLATABLE("Refusal", ...).
inline constexpr std::string_view kRefusalContext = "Refusal";

struct Refusal {
    std::string_view text;
    std::string_view caption;
    engine::MessageIcon icon;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

} // namespace corvex::display
