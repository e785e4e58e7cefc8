// SPDX-License-Identifier: MIT
// The angle mode setting: how the trigonometric commands read an angle from W
// and write one back.
#pragma once

#include <cstdint>

namespace corvex::engine {

// Held as a 16-bit value in the engine record; written by the Preferences
// dialog. HMS reads and writes angles as degrees.minutes seconds.
enum class AngleMode : std::int16_t {
    Degrees = 0,
    Radians = 1,
    HMS = 2,
};

} // namespace corvex::engine
