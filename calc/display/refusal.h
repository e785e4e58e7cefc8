// SPDX-License-Identifier: MIT
// Refusal: the message box a dialog's close check shows when it will not let
// the dialog end with OK.
#pragma once

#include "calc/engine/engine_host.h"

#include <string_view>

namespace corvex {

struct Refusal {
    std::string_view text;
    std::string_view caption;
    MessageIcon icon;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

} // namespace corvex
