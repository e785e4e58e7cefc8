// SPDX-License-Identifier: MIT
// A host for engine tests: records every call the engine makes and plays the
// dialogs from scripted answers through the dialogs' own forms (exponent,
// Preferences, Store and Recall), as the terminal front end does.
#pragma once

#include "calc/display/forms/refusal.h"
#include "calc/engine/engine.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace corvex::engine::testing {

// What a scripted Preferences dialog confirms.
struct PrefsAnswer {
    AngleMode angle = AngleMode::Degrees;
    display::DisplayType type = display::DisplayType::Fixed;
    std::int16_t digits = 4;
};

class RecordingHost : public EngineHost {
  public:
    // Set once the engine exists; the dialogs write through it.
    CalcEngine* engine = nullptr;

    // Answers for the next dialogs of each kind; nullopt is Cancel. A dialog
    // run without an answer queued fails the test and counts as Cancel.
    std::deque<std::optional<int>> exponentAnswers;
    std::deque<std::optional<PrefsAnswer>> prefsAnswers;
    std::deque<std::optional<int>> storeAnswers;
    std::deque<std::optional<int>> recallAnswers;

    // "Caption: text [icon]" for every message box, in order.
    std::vector<std::string> messages;
    // The entry text at every ShowDisplayText.
    std::vector<std::string> shown;
    // Every call in order: "show", "message", "shift:on", "hyp:off",
    // "labels:Radians/Sci", "exponent", "prefs", "store", "recall", "about".
    std::vector<std::string> events;

    // What the host's fields show.
    std::string shiftField{kIndicatorOff};
    std::string hypField{kIndicatorOff};
    std::string angleField{kInitialAngleField};
    std::string typeField{kInitialTypeField};

    void ShowDisplayText() override;
    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    void SetShiftIndicator(bool on) override;
    void SetHypIndicator(bool on) override;
    void SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) override;
    DialogResult RunExponentDialog() override;
    DialogResult RunPreferencesDialog() override;
    DialogResult RunStoreDialog() override;
    DialogResult RunRecallDialog() override;
    void RunAboutDialog() override;

    // Clears the records (not the queued answers).
    void ClearRecords();

  private:
    DialogResult Closed(const std::optional<display::Refusal>& refusal);
};

// Presses a sequence of keys separated by blanks, queueing dialog answers:
//   0-9 and "." (a token of digits and points types each in turn), the
//   command names of command_table.h ("enter", "x!", "swap"), #N (raw code N),
//   eex:N | eex:cancel, sto:K | sto:cancel, rcl:K | rcl:cancel,
//   prefs (Degrees, Fixed, 4) | prefs:ANGLE[,TYPE[,DIGITS]] | prefs:cancel
//   with ANGLE deg|rad|hms and TYPE fixed|sci.
// An unknown token fails the test.
void Press(CalcEngine& engine, RecordingHost& host, std::string_view keys);

// An engine with its recording host, started as the window starts it.
struct Calculator {
    RecordingHost host;
    CalcEngine engine{host};

    Calculator() {
        host.engine = &engine;
        engine.Start();
        host.ClearRecords();
    }
    void Press(std::string_view keys) { testing::Press(engine, host, keys); }
    std::string Text() const { return engine.entry.text.data(); }
};

} // namespace corvex::engine::testing
