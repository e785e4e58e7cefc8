// SPDX-License-Identifier: MIT
#include "calc/resources/exponent_template.h"

#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using namespace window::template_words;

// The field starts with "2" (OK at once multiplies by 100) and, without
// sideways scrolling, takes only the characters that fit its width.
constexpr window::ControlTemplate kControls[] = {
    {kExponentFieldId, Edit, "2", {54, 7, 16, 11}, WantReturn | Border | TabStop},
    {-1, Static, "EEX:", {16, 9, 20, 8}, AlignCenter | Group},
    {kOkId,
     PushButton,
     CORVEX_TRANSLATABLE("EEKAMOUSE", "Ok"),
     {13, 30, 26, 14},
     DefaultButton | TabStop},
    {kCancelId, PushButton, CORVEX_TRANSLATABLE("EEKAMOUSE", "Cancel"), {49, 30, 27, 14}, TabStop},
};

} // namespace

constexpr window::DialogTemplate kExponentTemplate = {
    .name = "EEKAMOUSE",
    .caption = CORVEX_TRANSLATABLE("EEKAMOUSE", "X times 10 to the ..."),
    .styles = Popup | Caption | SysMenu | ModalFrame,
    .rect = {102, 88, 92, 51},
    .controls = kControls,
};

} // namespace corvex::resources
