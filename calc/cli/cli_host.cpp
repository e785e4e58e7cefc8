// SPDX-License-Identifier: MIT
#include "calc/cli/cli_host.h"

#include "calc/display/forms/exponent_form.h"
#include "calc/display/forms/prefs_form.h"
#include "calc/shell/rules/register_form.h"

namespace corvex::cli {

// Plays the part of the user when the engine opens a dialog: the stored answer_ is turned into the
// form calls that clicks and typing would make, and the outcome goes back to the engine as OK or
// Cancel. The forms work on *engine_, so Attach must come first. A cancelled answer returns before
// any form is built. answer_ is only read here, so it serves further dialogs until SetAnswer
// replaces it.
void CliHost::ShowMessage(std::string_view text, std::string_view caption,
                          engine::MessageIcon icon) {
    *out_ << "message: " << caption << ": " << text << " [" << engine::IconName(icon) << "]\n";
}

void CliHost::SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) {
    angleField_ = angleLabel;
    typeField_ = typeLabel;
}

// A refused close check shows its message over the dialog; the dialog is
// then cancelled, as a user giving up would.
engine::DialogResult CliHost::RunExponentDialog() {
    if (answer_.cancel) {
        return engine::DialogResult::Cancel;
    }
    display::ExponentForm form(*engine_);
    // A bare eex leaves exponentText unset and checks the template text, while "eex:" with nothing
    // after the colon checks an empty string.
    const auto refusal = form.CloseCheck(
        answer_.exponentText.value_or(std::string(display::ExponentForm::kTemplateText)));
    if (refusal) {
        ShowMessage(refusal->text, refusal->caption, refusal->icon);
        return engine::DialogResult::Cancel;
    }
    return engine::DialogResult::Ok;
}

engine::DialogResult CliHost::RunPreferencesDialog() {
    if (answer_.cancel) {
        return engine::DialogResult::Cancel;
    }
    display::PrefsForm form(*engine_);
    form.Init();
    // Only the parts that were given reach the form; "prefs:,sci" makes a single RadioClicked
    // call, for the type.
    if (answer_.angleButton) {
        form.RadioClicked(*answer_.angleButton);
    }
    if (answer_.typeButton) {
        form.RadioClicked(*answer_.typeButton);
    }
    if (answer_.digitText) {
        form.DigitFieldNotified(*answer_.digitText);
    }
    if (const auto refusal = form.CloseCheck()) {
        ShowMessage(refusal->text, refusal->caption, refusal->icon);
        return engine::DialogResult::Cancel;
    }
    return engine::DialogResult::Ok;
}

engine::DialogResult CliHost::RunStoreDialog() {
    if (answer_.cancel) {
        return engine::DialogResult::Cancel;
    }
    // registerNumber stays 0 for a bare sto, and ParseToken admits only 0 to 19.
    shell::RegisterForm(*engine_, shell::RegisterAction::Store).Choose(answer_.registerNumber);
    return engine::DialogResult::Ok;
}

engine::DialogResult CliHost::RunRecallDialog() {
    if (answer_.cancel) {
        return engine::DialogResult::Cancel;
    }
    shell::RegisterForm(*engine_, shell::RegisterAction::Recall).Choose(answer_.registerNumber);
    return engine::DialogResult::Ok;
}

void CliHost::RunAboutDialog() {
    out_->Write("about: Corvex Version 1.0\n");
}

} // namespace corvex::cli
