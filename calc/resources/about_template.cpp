// SPDX-License-Identifier: MIT
#include "calc/resources/about_template.h"

namespace corvex::resources {
namespace {

using namespace window::template_words;

// Lays out the About box as constant data, the template taking the control array listed before it;
// the button and both text lines share the centre 116.5 of the 234-unit width.
constexpr window::ControlTemplate kControls[] = {
    {1, PushButton, CORVEX_TRANSLATABLE("ABOUT", "Enter"), {98, 120, 37, 19}, TabStop},
    {-1, Static, "Corvex", {85, 11, 63, 8}, AlignCenter | Group},
    {-1, Static, "Version 1.0", {90, 20, 53, 8}, AlignCenter | Group},
    {-1, Icon, "calc", {15, 17, 16, 16}, Group},
    {-1, Icon, "calc", {204, 16, 16, 16}, Group},
};

} // namespace

// SetFont and the font field go together: the templates in this directory that name no font leave
// out both.
constexpr window::DialogTemplate kAboutTemplate = {
    .name = "ABOUT",
    .caption = CORVEX_TRANSLATABLE("ABOUT", "About Corvex    "),
    .styles = Popup | Caption | SysMenu | ModalFrame | SetFont,
    .rect = {11, 40, 234, 145},
    .font = {"System", 10},
    .controls = kControls,
};

} // namespace corvex::resources
