// SPDX-License-Identifier: MIT
#pragma once

// An InstallerUi that answers from a script and records what it was asked,
// as a list of lines, for the tests of the sequence and of the copy prompts.

#include "install/setup/installer_ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace corvex::install::testing {

// Stands in for the user during a run: each question put to the interface adds a line to one list
// and is answered from what the test set up beforehand. Because the class is its own progress
// window, dialog lines and gauge lines share that list in call order, so a test can compare
// positions or count prefixes such as "step ". Queued answers are used up one per question, while
// the plain flags hold for the whole run.
class RecordingUi : public InstallerUi, public GroupProgress {
  public:
    std::vector<std::string> events;
    // Answers, taken from the front; when empty: Continue into defaultDest,
    // Exit, Cancel, keep pumping.
    std::deque<std::function<bool(InstallerState&)>> directories;
    std::deque<CopyErrorAnswer> errors;
    std::deque<std::pair<DiskAnswer, std::string>> disks;
    // An empty function means the pump goes on without end; a test that wants the user to leave
    // sets one that turns false, such as ++pumps < 3, which stops at the third call.
    std::function<bool()> pump; // false: leave
    bool started = true;
    bool alertAnswered = true;
    bool userLeft = false;
    bool diskAnswerMovesSource = true;
    std::string defaultDest = "C:\\CORVEX";
    // The one the last ChooseDirectory had, for as long as its run lives.
    DestinationCheck destinationCheck;

    void Busy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void StartupFailed(std::string_view text) override {
        events.push_back("startup failed: " + std::string(text));
    }
    bool Started() override {
        events.push_back("started");
        return started;
    }
    void ShowInformation(std::string_view fileName) override {
        events.push_back("information " + std::string(fileName));
    }
    // The check is stored before any answer is given, so a test can call it even when the scripted
    // answer returns false. A scripted answer must set DestDir itself; defaultDest serves only
    // when the queue is empty.
    bool ChooseDirectory(InstallerState& state, const DestinationCheck& check) override {
        events.push_back("directory");
        destinationCheck = check;
        if (directories.empty()) {
            state.DestDir = defaultDest;
            return true;
        }
        // Copied out first, since pop_front destroys the element that front refers to.
        auto answer = directories.front();
        directories.pop_front();
        return answer(state);
    }
    bool Alert(int textId) override {
        events.push_back("alert " + std::to_string(textId));
        return alertAnswered;
    }
    GroupProgress& Progress() override { return *this; }
    // Adds no event, so the recorded list does not depend on how often messages are pumped. A
    // false pump also sets userLeft, which nothing here resets.
    bool PumpMessages() override {
        if (pump && !pump()) {
            userLeft = true;
            return false;
        }
        return true;
    }
    void FileStarting(std::string_view entry) override {
        events.push_back("file " + std::string(entry));
    }
    void FilePassedOver(std::string_view entry) override {
        events.push_back("passed over " + std::string(entry));
    }
    CopyErrorAnswer ShowCopyError(std::string_view text) override {
        events.push_back("error " + std::string(text));
        if (errors.empty())
            return kCopyErrorExit;
        const CopyErrorAnswer a = errors.front();
        errors.pop_front();
        return a;
    }
    // The line records the directory as offered, before an answer replaces it. Only kDiskOk writes
    // the scripted directory back; with other answers the caller's string is untouched.
    DiskAnswer AskForDisk(char diskId, std::string& directory) override {
        events.push_back(std::string("disk ") + diskId + " " + directory);
        if (disks.empty())
            return kDiskCancel;
        auto [answer, dir] = disks.front();
        disks.pop_front();
        if (answer == kDiskOk)
            directory = dir;
        return answer;
    }
    bool DiskAnswerMovesSource() const override { return diskAnswerMovesSource; }
    bool UserLeft() const override { return userLeft; }
    void GroupNotMade(std::string_view text) override {
        events.push_back("group not made " + std::string(text));
    }
    void Completed(std::string_view text, std::string_view caption) override {
        events.push_back("completed " + std::string(caption) + ": " + std::string(text));
    }

    void SetStatusText(int line, std::string_view text) override {
        events.push_back("status " + std::to_string(line) + " " + std::string(text));
    }
    void SetGaugeRange(unsigned range) override {
        events.push_back("range " + std::to_string(range));
    }
    void ProgressShow() override { events.push_back("show"); }
    void ProgressClose() override { events.push_back("close"); }
    void GaugeStep(unsigned amount) override { events.push_back("step " + std::to_string(amount)); }
};

} // namespace corvex::install::testing
