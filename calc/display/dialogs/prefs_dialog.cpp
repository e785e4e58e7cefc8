// SPDX-License-Identifier: MIT
#include "calc/display/dialogs/prefs_dialog.h"

#include "calc/display/dialogs/show_refusal.h"
#include "calc/resources/prefs_template.h"

namespace corvex::display {

namespace {
constexpr int kRadioIds[] = {resources::kPrefsDegreesId, resources::kPrefsRadiansId,
                             resources::kPrefsHmsId, resources::kPrefsFixedId,
                             resources::kPrefsSciId};
} // namespace

PrefsDialog::PrefsDialog(engine::CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kPrefsTemplate), form_(engine) {
    // Every command a radio button sends counts, whatever its notification
    // (a double-click included), and so does every notification of the digit
    // field: focus gained or lost, text changed or updated.
    for (int id : kRadioIds)
        RespondToControl(id, [this, id](const window::Command&) { form_.RadioClicked(id); });
    RespondToControl(resources::kPrefsDigitsId,
                     [this](const window::Command&) { DigitFieldNotified(); });
}

void PrefsDialog::SetupWindow() {
    if (QWidget* field = Item(resources::kPrefsDigitsId))
        field->setAccessibleName(QStringLiteral("Number of decimal digits"));
    SetChecked(resources::kPrefsFixedId, true);
    SetChecked(resources::kPrefsDegreesId, true);
    // Fixed and Degrees answer as if clicked; the digit field reports its
    // text now and again when it takes the focus, which the window layer
    // gives it as the first tab stop.
    form_.Init(ItemText(resources::kPrefsDigitsId).left(1).toLatin1().toStdString());
}

void PrefsDialog::DigitFieldNotified() {
    // Only the field's first character counts; a character outside Latin-1
    // reads as '?', which is no digit.
    form_.DigitFieldNotified(ItemText(resources::kPrefsDigitsId).left(1).toLatin1().toStdString());
}

bool PrefsDialog::CanClose() {
    if (const auto refusal = form_.CloseCheck()) {
        ShowRefusal(*this, *refusal);
        return false;
    }
    return true;
}

} // namespace corvex::display
