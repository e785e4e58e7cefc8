// SPDX-License-Identifier: MIT
// An engine host that answers every dialog with Cancel and shows nothing:
// enough for code that works on the engine record directly, and for the
// benchmark, whose figures are then the engine's own cost.
#pragma once

#include "calc/engine/engine_host.h"

namespace corvex::testing_support {

class QuietHost : public engine::EngineHost {
  public:
    void ShowDisplayText() override {}
    void ShowMessage(std::string_view, std::string_view, engine::MessageIcon) override {}
    void SetShiftIndicator(bool) override {}
    void SetHypIndicator(bool) override {}
    void SetModeLabels(std::string_view, std::string_view) override {}
    engine::DialogResult RunExponentDialog() override { return engine::DialogResult::Cancel; }
    engine::DialogResult RunPreferencesDialog() override { return engine::DialogResult::Cancel; }
    engine::DialogResult RunStoreDialog() override { return engine::DialogResult::Cancel; }
    engine::DialogResult RunRecallDialog() override { return engine::DialogResult::Cancel; }
    void RunAboutDialog() override {}
};

} // namespace corvex::testing_support
