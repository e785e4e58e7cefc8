// SPDX-License-Identifier: MIT
// CliHost: the engine's host in a terminal. It keeps the texts that a keypad
// window's indicator and mode fields would show, prints every message box as
// one line, and answers each dialog from the answer given with the token.
#pragma once

#include "calc/cli/cli_token.h"
#include "calc/cli/output.h"
#include "calc/engine/engine.h"

#include <string>

namespace corvex::cli {

class CliHost : public engine::EngineHost {
  public:
    // Message lines go to `out`.
    explicit CliHost(Output& out) : out_(&out) {}

    // The engine whose record the dialogs write. Must be set before the
    // first command and outlive the host's use.
    void Attach(engine::CalcEngine& engine) { engine_ = &engine; }

    // The answer for the dialogs of the commands that follow, until the
    // next call (a default DialogAnswer is OK on the untouched dialog).
    void SetAnswer(DialogAnswer answer) { answer_ = std::move(answer); }

    const std::string& ShiftField() const { return shiftField_; }
    const std::string& HypField() const { return hypField_; }
    const std::string& AngleField() const { return angleField_; }
    const std::string& TypeField() const { return typeField_; }

    void ShowDisplayText() override {}
    // "message: CAPTION: TEXT [ICON]".
    void ShowMessage(std::string_view text, std::string_view caption,
                     engine::MessageIcon icon) override;
    void SetShiftIndicator(bool on) override { shiftField_ = engine::ShiftIndicatorText(on); }
    void SetHypIndicator(bool on) override { hypField_ = engine::HypIndicatorText(on); }
    void SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) override;
    engine::DialogResult RunExponentDialog() override;
    engine::DialogResult RunPreferencesDialog() override;
    engine::DialogResult RunStoreDialog() override;
    engine::DialogResult RunRecallDialog() override;
    // "about: Corvex Version 1.0".
    void RunAboutDialog() override;

  private:
    Output* out_;
    engine::CalcEngine* engine_ = nullptr;
    DialogAnswer answer_;
    std::string shiftField_{engine::kIndicatorOff};
    std::string hypField_{engine::kIndicatorOff};
    std::string angleField_{engine::kInitialAngleField};
    std::string typeField_{engine::kInitialTypeField};
};

} // namespace corvex::cli
