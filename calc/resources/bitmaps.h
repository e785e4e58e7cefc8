// SPDX-License-Identifier: MIT
#pragma once

// The keypad's bitmaps and the calculator icon, compiled in from the XPM
// files beside this header (drawn by tools/draw_keypad_bitmaps.py).
//
//   SQR2    237 x 16   legend strip above the square-root key (x squared)
//   UPLIN2  237 x 15   legend strip above the log, ln, %, x!, ->hr row
//   DNLIN2  237 x 16   legend strip above the sin, cos, tan, x<>y, ->rd row
//   ENTUP   46 x 102   ENTER key released      ENTDN  ENTER key pressed
//   SQRUP   36 x 24    square-root key released SQRDN  square-root key pressed
//
// Only the top-left 230 x 15 pixels of a strip are ever drawn. The icon CALC
// is 32 x 32, transparent around the calculator's case.

#include "platform/window/dialog_template.h"

#include <span>
#include <string_view>

namespace corvex::resources {

inline constexpr std::string_view kSquareStripBitmap = "SQR2";
inline constexpr std::string_view kUpperStripBitmap = "UPLIN2";
inline constexpr std::string_view kLowerStripBitmap = "DNLIN2";
inline constexpr std::string_view kEnterUpBitmap = "ENTUP";
inline constexpr std::string_view kEnterDownBitmap = "ENTDN";
inline constexpr std::string_view kSquareRootUpBitmap = "SQRUP";
inline constexpr std::string_view kSquareRootDownBitmap = "SQRDN";
inline constexpr std::string_view kCalcIcon = "CALC";

// The seven bitmaps, and the one icon, by those names.
std::span<const window::BitmapResource> KeypadBitmaps();
std::span<const window::BitmapResource> CalcIcons();

} // namespace corvex::resources
