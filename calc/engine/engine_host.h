// SPDX-License-Identifier: MIT
// EngineHost: what the engine asks of the window (or terminal) that owns it.
// The engine holds no window handles and makes no platform calls; everything
// that a user sees or answers goes through this interface.
#pragma once

#include "platform/translations/translatable.h"

#include <string_view>

namespace corvex::engine {

// Icon of a message box; the values are the message-box style bits.
enum class MessageIcon : unsigned {
    Stop = 0x10,
    Exclamation = 0x30,
    Information = 0x40,
};

// The icon's name as the text hosts print it ("stop", "exclamation",
// "information"; "none" for a value that names no icon).
constexpr std::string_view IconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return "stop";
    case MessageIcon::Exclamation:
        return "exclamation";
    case MessageIcon::Information:
        return "information";
    }
    return "none";
}

// How a modal dialog ended. The values are the dialog results IDOK and
// IDCANCEL; a dialog that could not be shown counts as Cancel.
enum class DialogResult : int {
    Ok = 1,
    Cancel = 2,
};

// Texts of the indicator and mode fields, as the host shows them.
inline constexpr std::string_view kShiftIndicatorOn = "SHIFT";
inline constexpr std::string_view kHypIndicatorOn = "HYP";
inline constexpr std::string_view kIndicatorOff = " ";
// The mode fields show these until Preferences is first confirmed.
inline constexpr std::string_view kInitialAngleField = "Degrees";
inline constexpr std::string_view kInitialTypeField = "Fixed";

constexpr std::string_view ShiftIndicatorText(bool on) {
    return on ? kShiftIndicatorOn : kIndicatorOff;
}
constexpr std::string_view HypIndicatorText(bool on) {
    return on ? kHypIndicatorOn : kIndicatorOff;
}

// Every call is synchronous and made on the user-interface thread from inside
// CalcEngine::Execute (or Start). The dialogs are modal: they return when
// closed, and on OK they have already written the engine record (the host
// reaches it through the engine it owns). The engine never keeps a host
// answer beyond the command that asked.
class EngineHost {
  public:
    virtual ~EngineHost() = default;

    // The display field shows the engine's current entry text.
    virtual void ShowDisplayText() = 0;

    // A modal message box with one OK button, owned by the keypad window;
    // returns when dismissed. Text and caption are English, each marked
    // CORVEX_TRANSLATABLE("Engine", ...): a window shows them in the user's
    // language, a terminal prints them as they are.
    virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;

    // The Shift field shows "SHIFT" when on and " " when off.
    virtual void SetShiftIndicator(bool on) = 0;

    // The HYP field shows "HYP" when on and " " when off.
    virtual void SetHypIndicator(bool on) = 0;

    // The angle-mode and display-type fields show these texts.
    virtual void SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) = 0;

    // The exponent dialog. On Ok it has multiplied W by 10 to the chosen power
    // (a whole number from -99 to 99, not 0).
    virtual DialogResult RunExponentDialog() = 0;

    // The Preferences dialog. On Ok it has written angleMode, angleLabel,
    // typeLabel, displayType and digitCount.
    virtual DialogResult RunPreferencesDialog() = 0;

    // The Store dialog. On Ok it has stored W, rounded to double, into the
    // register the user chose.
    virtual DialogResult RunStoreDialog() = 0;

    // The Recall dialog. On Ok it has set W to the chosen register, widened.
    virtual DialogResult RunRecallDialog() = 0;

    // The About dialog; changes nothing.
    virtual void RunAboutDialog() = 0;
};

} // namespace corvex::engine
