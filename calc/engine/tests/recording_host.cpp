// SPDX-License-Identifier: MIT
#include "calc/engine/tests/recording_host.h"

#include "calc/display/forms/exponent_form.h"
#include "calc/display/forms/prefs_form.h"
#include "calc/engine/command_table.h"
#include "calc/resources/resource_ids.h"
#include "calc/shell/rules/register_form.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

namespace corvex::engine::testing {
namespace {

// Both an empty queue and a queued Cancel come back as nullopt, so the callers need only one test.
// Only the empty queue fails the test, and since ADD_FAILURE does not stop it, the key sequence
// goes on as if the dialog had been cancelled.
template <typename T>
std::optional<T> TakeAnswer(std::deque<std::optional<T>>& answers, const char* dialog) {
    if (answers.empty()) {
        ADD_FAILURE() << "the " << dialog << " dialog ran without a scripted answer";
        return std::nullopt;
    }
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
}

// The whole text has to be a number. "12a" fails the test but still returns 12, and text without
// leading digits returns 0, so the caller carries on with some value.
int ToInt(std::string_view s) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) {
        ADD_FAILURE() << "not a number in a key sequence: " << s;
    }
    return value;
}

// An empty argument means 0, so "sto" and "sto:0" queue the same answer. The nullopt for "cancel"
// is queued as an answer too and does not count as a missing one.
std::optional<int> IntAnswer(std::string_view arg) {
    if (arg == "cancel") {
        return std::nullopt;
    }
    return arg.empty() ? 0 : ToInt(arg);
}

// Parts are read by position, and an empty or absent one keeps the PrefsAnswer default: "rad,,7"
// gives Radians, Fixed and 7 digits.
std::optional<PrefsAnswer> PrefsArgument(std::string_view arg) {
    if (arg == "cancel") {
        return std::nullopt;
    }
    PrefsAnswer answer;
    std::vector<std::string_view> parts;
    while (!arg.empty()) {
        const auto comma = arg.find(',');
        parts.push_back(arg.substr(0, comma));
        // Without a further comma, the substr above has taken the whole rest, and the empty view
        // set here ends the loop.
        arg = comma == std::string_view::npos ? std::string_view{} : arg.substr(comma + 1);
    }
    static const std::map<std::string_view, AngleMode> kAngles = {
        {"deg", AngleMode::Degrees}, {"rad", AngleMode::Radians}, {"hms", AngleMode::HMS}};
    static const std::map<std::string_view, display::DisplayType> kTypes = {
        {"fixed", display::DisplayType::Fixed}, {"sci", display::DisplayType::Sci}};
    if (parts.size() > 0 && !parts[0].empty()) {
        // An unknown name makes at() throw std::out_of_range, so it leaves Press as an exception
        // and not as a recorded failure.
        answer.angle = kAngles.at(parts[0]);
    }
    if (parts.size() > 1 && !parts[1].empty()) {
        answer.type = kTypes.at(parts[1]);
    }
    if (parts.size() > 2 && !parts[2].empty()) {
        answer.digits = static_cast<std::int16_t>(ToInt(parts[2]));
    }
    return answer;
}

} // namespace

// A dialog's end after its close check: a refusal shows its message over
// the dialog, which is then cancelled, as a user giving up would.
DialogResult RecordingHost::Closed(const std::optional<display::Refusal>& refusal) {
    if (!refusal) {
        return DialogResult::Ok;
    }
    // Going through the host's own ShowMessage records the refusal like any engine message, so
    // "message" follows the dialog's name in the events.
    ShowMessage(refusal->text, refusal->caption, refusal->icon);
    return DialogResult::Cancel;
}

void RecordingHost::ShowDisplayText() {
    events.push_back("show");
    // The text is copied into a string, so later changes to the entry leave the record alone.
    // Before a test has set the engine pointer, an empty string is recorded.
    shown.push_back(engine ? engine->entry.text.data() : "");
}

void RecordingHost::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    events.push_back("message");
    messages.push_back(std::string(caption) + ": " + std::string(text) + " [" +
                       std::string(IconName(icon)) + "]");
}

void RecordingHost::SetShiftIndicator(bool on) {
    events.push_back(on ? "shift:on" : "shift:off");
    // The field holds only the latest state, while the events keep every switch in order.
    shiftField = ShiftIndicatorText(on);
}

void RecordingHost::SetHypIndicator(bool on) {
    events.push_back(on ? "hyp:on" : "hyp:off");
    hypField = HypIndicatorText(on);
}

void RecordingHost::SetModeLabels(std::string_view angleLabel, std::string_view typeLabel) {
    events.push_back("labels:" + std::string(angleLabel) + "/" + std::string(typeLabel));
    angleField = angleLabel;
    typeField = typeLabel;
}

// The event is recorded before the answer is taken, so a cancelled dialog shows up in the events
// as well. Any answer but Cancel needs the engine pointer to be set.
DialogResult RecordingHost::RunExponentDialog() {
    events.push_back("exponent");
    const std::optional<int> n = TakeAnswer(exponentAnswers, "exponent");
    if (!n) {
        return DialogResult::Cancel;
    }
    display::ExponentForm form(*engine);
    // The form checks typed text, so the number is turned back into the characters a user would
    // have entered.
    return Closed(form.CloseCheck(std::to_string(*n)));
}

DialogResult RecordingHost::RunPreferencesDialog() {
    events.push_back("prefs");
    const std::optional<PrefsAnswer> answer = TakeAnswer(prefsAnswers, "Preferences");
    if (!answer) {
        return DialogResult::Cancel;
    }
    // The array is indexed by the numeric value of AngleMode, so its order must follow that enum.
    static constexpr int kAngleButtons[] = {resources::kPrefsDegreesId, resources::kPrefsRadiansId,
                                            resources::kPrefsHmsId};
    display::PrefsForm form(*engine);
    form.Init();
    // All three settings are entered each time, including those the token left out: "prefs:rad"
    // also enters Fixed and 4 digits, whatever the engine had before.
    form.RadioClicked(kAngleButtons[static_cast<int>(answer->angle)]);
    form.RadioClicked(answer->type == display::DisplayType::Sci ? resources::kPrefsSciId
                                                                : resources::kPrefsFixedId);
    form.DigitFieldNotified(std::to_string(answer->digits));
    return Closed(form.CloseCheck());
}

DialogResult RecordingHost::RunStoreDialog() {
    events.push_back("store");
    const std::optional<int> k = TakeAnswer(storeAnswers, "Store");
    if (!k) {
        return DialogResult::Cancel;
    }
    // This form has no close check, so every answer other than Cancel ends in Ok.
    shell::RegisterForm(*engine, shell::RegisterAction::Store).Choose(*k);
    return DialogResult::Ok;
}

DialogResult RecordingHost::RunRecallDialog() {
    events.push_back("recall");
    const std::optional<int> k = TakeAnswer(recallAnswers, "Recall");
    if (!k) {
        return DialogResult::Cancel;
    }
    shell::RegisterForm(*engine, shell::RegisterAction::Recall).Choose(*k);
    return DialogResult::Ok;
}

void RecordingHost::RunAboutDialog() {
    events.push_back("about");
}

// The indicator and label fields stay as well, because they mirror what the host shows now and not
// what has happened.
void RecordingHost::ClearRecords() {
    messages.clear();
    shown.clear();
    events.clear();
}

void Press(CalcEngine& engine, RecordingHost& host, std::string_view keys) {
    while (!keys.empty()) {
        const auto start = keys.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        keys.remove_prefix(start);
        // For the last token find gives npos, and substr then takes the rest.
        const std::string_view token = keys.substr(0, keys.find(' '));
        keys.remove_prefix(token.size());

        // Digits and points are executed by their character codes, so "12.5" is four commands. The
        // token cannot be empty here, which also makes the look at its first character below
        // valid.
        if (token.find_first_not_of("0123456789.") == std::string_view::npos) {
            for (char c : token) {
                engine.Execute(static_cast<std::uint8_t>(c));
            }
            continue;
        }
        if (token[0] == '#') {
            engine.Execute(static_cast<std::uint8_t>(ToInt(token.substr(1))));
            continue;
        }
        const auto colon = token.find(':');
        const std::string_view name = token.substr(0, colon);
        const std::string_view arg =
            colon == std::string_view::npos ? std::string_view{} : token.substr(colon + 1);
        if (name == "eex") {
            // The answer must be queued before Execute, which runs the dialog before it returns.
            // An answer the command does not take stays queued for the next dialog of its kind. A
            // bare "eex" means 2, but "eex:" means 0.
            host.exponentAnswers.push_back(colon == std::string_view::npos ? std::optional<int>(2)
                                                                           : IntAnswer(arg));
            engine.Execute(CommandId::Exponent);
        } else if (name == "sto") {
            host.storeAnswers.push_back(IntAnswer(arg));
            engine.Execute(CommandId::Store);
        } else if (name == "rcl") {
            host.recallAnswers.push_back(IntAnswer(arg));
            engine.Execute(CommandId::Recall);
        } else if (name == "prefs") {
            host.prefsAnswers.push_back(PrefsArgument(arg));
            engine.Execute(CommandId::Prefs);
        } else if (const std::optional<CommandId> id = CommandByName(token)) {
            // The whole token is looked up, not the part before the colon, so "enter:1" is not
            // shortened to "enter".
            engine.Execute(*id);
        } else {
            ADD_FAILURE() << "unknown key in a key sequence: " << token;
        }
    }
}

} // namespace corvex::engine::testing
