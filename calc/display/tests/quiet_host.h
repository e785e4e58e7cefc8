// An engine host that answers every dialog with Cancel and shows nothing:
// enough for code that works on the engine record directly.
#pragma once

#include "calc/engine/engine_host.h"

namespace corvex::testing_support {

class QuietHost : public EngineHost {
  public:
    void ShowDisplayText() override {}
    void showMessage(std::string_view, std::string_view, MessageIcon) override {}
    void setShiftIndicator(bool) override {}
    void setHypIndicator(bool) override {}
    void setModeLabels(std::string_view, std::string_view) override {}
    DialogResult runExponentDialog() override { return DialogResult::Cancel; }
    DialogResult runPreferencesDialog() override { return DialogResult::Cancel; }
    DialogResult runStoreDialog() override { return DialogResult::Cancel; }
    DialogResult runRecallDialog() override { return DialogResult::Cancel; }
    void runAboutDialog() override {}
};

} // namespace corvex::testing_support
