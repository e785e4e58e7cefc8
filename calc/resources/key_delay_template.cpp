// SPDX-License-Identifier: MIT
#include "calc/resources/key_delay_template.h"

namespace corvex::resources {

// A child window with no caption, font, menu or controls.
constexpr window::DialogTemplate kKeyDelayTemplate = {
    .name = "DELAYDLG",
    .styles = window::DialogStyle::Child,
    .rect = {236, 170, 1, 1},
};

} // namespace corvex::resources
