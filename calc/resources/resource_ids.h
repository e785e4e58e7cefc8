// SPDX-License-Identifier: MIT
#pragma once

// Ids of the calculator's controls and menu commands that its code refers to
// by name. Keypad keys carry the command id they send (digits and operators
// their characters); the full list is the keypad template itself.

#include "calc/engine/command_id.h"
#include "platform/window/command.h"

namespace corvex::resources {

// Keypad window: fields the program writes, and the two keys it paints.
inline constexpr int kDisplayId = 400;
inline constexpr int kAngleLabelId = 350;
inline constexpr int kTypeLabelId = 398;
inline constexpr int kShiftIndicatorId = 360;
inline constexpr int kHypIndicatorId = 397;
inline constexpr int kEnterKeyId = static_cast<int>(engine::CommandId::Enter);
inline constexpr int kSquareRootKeyId = static_cast<int>(engine::CommandId::SquareRoot);
// Holds the focus when the keypad opens.
inline constexpr int kDecimalPointKeyId = static_cast<int>(engine::CommandId::Point);

// Menu commands.
inline constexpr int kCopyCommandId = 501;
inline constexpr int kPasteCommandId = 502;
inline constexpr int kExitCommandId = 24340;
inline constexpr int kStackViewerCommandId = 415;
inline constexpr int kHelpIndexCommandId = 901;
inline constexpr int kUsingHelpCommandId = 905;
inline constexpr int kAboutCommandId = static_cast<int>(engine::CommandId::About);

// Buttons every dialog ends with.
inline constexpr int kOkId = window::DialogResult::Ok;
inline constexpr int kCancelId = window::DialogResult::Cancel;

// Preferences dialog.
inline constexpr int kPrefsDegreesId = 351;
inline constexpr int kPrefsRadiansId = 352;
inline constexpr int kPrefsHmsId = 353;
inline constexpr int kPrefsFixedId = 354;
inline constexpr int kPrefsSciId = 355;
inline constexpr int kPrefsDigitsId = 357;

// Exponent dialog.
inline constexpr int kExponentFieldId = 280;

// Stack Viewer rows.
inline constexpr int kStackDisplayRowId = 411; // "X:", the display text
inline constexpr int kStackXRowId = 412;       // "Last X:"
inline constexpr int kStackYRowId = 413;
inline constexpr int kStackZRowId = 414;
inline constexpr int kStackTRowId = 417;

// Store and Recall: register k (of the engine's kRegisterCount) is the radio
// button with id first + k.
inline constexpr int kStoreFirstRegisterId = 250;
inline constexpr int kRecallFirstRegisterId = 270;

} // namespace corvex::resources
