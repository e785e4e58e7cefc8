// SPDX-License-Identifier: MIT
#include "calc/resources/prefs_template.h"

#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using namespace window::template_words;

// The digit field comes first, so it takes the focus when the dialog opens.
// It does not scroll sideways: it takes only the characters that fit.
// The Group marks make two radio groups: Fixed and Scientific, then the
// Angle Type box with Degrees, Radians and HMS.
constexpr window::ControlTemplate kControls[] = {
    {kPrefsDigitsId, Edit, "4", {112, 82, 10, 12}, AlignCenter | Border | TabStop},
    {kOkId,
     PushButton,
     CORVEX_TRANSLATABLE("PREF", "OK"),
     {35, 103, 27, 14},
     DefaultButton | TabStop},
    {kCancelId, PushButton, CORVEX_TRANSLATABLE("PREF", "Cancel"), {82, 103, 28, 14}, TabStop},
    {-1, Static, CORVEX_TRANSLATABLE("PREF", "Number of decimal digits:"), {17, 84, 89, 8}, Group},
    {kPrefsFixedId,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("PREF", "Fixed"),
     {10, 23, 50, 12},
     Group | TabStop},
    {kPrefsSciId,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("PREF", "Scientific"),
     {10, 37, 50, 12},
     TabStop},
    {108, GroupBox, CORVEX_TRANSLATABLE("PREF", "Display type"), {5, 8, 62, 65}, Group},
    {kPrefsDegreesId,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("PREF", "Degrees"),
     {83, 23, 39, 12},
     TabStop},
    {kPrefsRadiansId,
     AutoRadioButton,
     CORVEX_TRANSLATABLE("PREF", "Radians"),
     {83, 37, 39, 12},
     TabStop},
    {kPrefsHmsId, AutoRadioButton, CORVEX_TRANSLATABLE("PREF", "HMS"), {83, 51, 39, 12}, TabStop},
    {107, GroupBox, CORVEX_TRANSLATABLE("PREF", "Angle Type"), {76, 8, 58, 64}, Group},
    {-1, BlackFrame, "", {5, 78, 130, 20}},
};

} // namespace

// System font: the template names none.
constexpr window::DialogTemplate kPrefsTemplate = {
    .name = "PREF",
    .caption = CORVEX_TRANSLATABLE("PREF", "Preferences"),
    .styles = Popup | Caption | SysMenu | ModalFrame,
    .rect = {20, 26, 141, 124},
    .controls = kControls,
};

} // namespace corvex::resources
