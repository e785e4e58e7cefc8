// SPDX-License-Identifier: MIT
#pragma once

// Small templates that show the layer's rules: two radio groups, an edit,
// a default button, a mnemonic on a label and one on a button.

#include "platform/window/dialog_template.h"

namespace corvex::window::testing {

using CS = ControlStyle;

inline constexpr ControlTemplate kFormControls[] = {
    {-1, ControlKind::Static, "&Name:", {5, 5, 40, 8}, CS::Group},
    {10, ControlKind::Edit, "4", {50, 4, 20, 12}, CS::Border | CS::TabStop},
    {20, ControlKind::AutoRadioButton, "One", {5, 20, 40, 10}, CS::Group | CS::TabStop},
    {21, ControlKind::AutoRadioButton, "Two", {5, 32, 40, 10}, CS::TabStop},
    {22, ControlKind::AutoRadioButton, "Alpha", {50, 20, 40, 10}, CS::Group | CS::TabStop},
    {23, ControlKind::AutoRadioButton, "Beta", {50, 32, 40, 10}, CS::TabStop},
    {1,
     ControlKind::PushButton,
     "OK",
     {10, 50, 30, 14},
     CS::DefaultButton | CS::TabStop | CS::Group},
    {2, ControlKind::PushButton, "Cancel", {50, 50, 30, 14}, CS::TabStop},
    {30, ControlKind::PushButton, "&Apply", {90, 50, 30, 14}, CS::TabStop},
    {-1, ControlKind::GroupBox, "Box", {2, 15, 100, 30}, CS::Group | CS::TabStop},
};

inline constexpr DialogTemplate kForm{
    "FORM",
    "Form [*]  ",
    DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SysMenu | DialogStyle::ModalFrame,
    {10, 10, 130, 70},
    {},
    {},
    kFormControls,
};

// A keypad-like modeless window: no control 1 or 2, an owner-drawn key.
inline constexpr ControlTemplate kPadControls[] = {
    {-1, ControlKind::Static, "", {5, 5, 60, 10}, {}},
    {46, ControlKind::PushButton, ".", {5, 20, 16, 15}, CS::TabStop},
    {53, ControlKind::PushButton, "5", {25, 20, 16, 15}, CS::TabStop},
    {83, ControlKind::PushButton, "&Sto", {45, 20, 16, 15}, CS::TabStop},
    {400, ControlKind::Static, "0", {5, 40, 60, 8}, CS::AlignRight},
    {13, ControlKind::OwnerDrawButton, "Text", {70, 20, 23, 30}, CS::TabStop},
};

inline constexpr DialogTemplate kPad{
    "PAD",
    "Pad",
    DialogStyle::Popup | DialogStyle::Visible | DialogStyle::Caption | DialogStyle::SysMenu,
    {0, 0, 100, 60},
    {},
    {},
    kPadControls,
};

// Never visible: a child 1 x 1 unit outside its parent's client area.
inline constexpr DialogTemplate kHidden{"HIDDEN", "", DialogStyle::Child, {236, 170, 1, 1}};

} // namespace corvex::window::testing
