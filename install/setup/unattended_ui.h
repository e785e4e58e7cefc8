// SPDX-License-Identifier: MIT
#pragma once

// The unattended run: the setup program's sequence with no window and no
// question, for administrators who install from a script.
//
// The destination is the one given (upper-cased as the directory dialog's
// field does) or the setup file's proposal; a missing disk is looked for in
// the directory given for its id, which serves that disk alone: the other
// disks are still looked for from the directory the run started in. Every
// message a dialog would show is one line on the output, "PROGRAM: TEXT"
// (PROGRAM the name it was started by), its line breaks turned into spaces.
// Nothing is asked: the disk-space alert and every "File Copy Error" end the
// run, as Exit would, so nothing is passed over silently. Progress goes to
// the same output: on a terminal one line rewritten in place (percentage and
// file), otherwise one line per file. A file's percentage counts the entries
// of the copy list done once that file is, as a build tool counts its steps:
// the last file's line reads 100%, and so do the lines of the groups built
// after it.
//
// An interrupt (SIGINT, SIGTERM or SIGHUP, once LeaveOnSignals has run) is
// the request to leave: the copying stops after the file under way, as a
// confirmed exit request in the windows does, and the run ends with no
// further message. A second signal ends the program at once.

#include "install/progdde/group_progress.h"
#include "install/setup/installer_ui.h"
#include "platform/dos/dos_services.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::install {

struct UnattendedChoices {
    // The destination as given; nothing: the setup file's proposal.
    std::optional<std::string> dest;
    bool keepNewer = false;
    // Disk id (upper case) -> the DOS directory to look in.
    std::map<char, std::string> disks;
};

// The DOS directory a --disk value names: a DOS path ("A:\DISK2") as it is,
// otherwise a directory of this system (taken from the working directory) on
// the drive that holds it. Nothing when no drive holds it.
std::optional<std::string> DiskDirectoryOption(std::string_view given, const dos::DosServices& dos);

// Makes SIGINT, SIGTERM and SIGHUP requests to leave (see UnattendedUi).
void LeaveOnSignals();
// Whether such a signal came, and forgetting it (for tests).
bool LeaveSignalled();
void ClearLeaveSignal();

// s in capitals, as the directory dialog's upper-case field shows it.
std::string UpperCaseDirectory(std::string_view s);

class UnattendedUi final : public InstallerUi, public GroupProgress {
  public:
    // out receives the messages and the progress; terminal: out is a terminal
    // (one progress line rewritten in place) of `columns` characters. Each
    // line starts with the program's name, as it was started.
    UnattendedUi(UnattendedChoices choices, std::FILE* out, bool terminal, int columns = 80,
                 std::string program = "install");
    ~UnattendedUi() override;

    // InstallerUi
    void Busy(bool) override {}
    void StartupFailed(std::string_view text) override;
    bool Started() override { return true; }
    void ShowInformation(std::string_view) override {}
    bool ChooseDirectory(InstallerState& state, const DestinationCheck& check) override;
    std::map<char, std::string> GivenDiskDirectories() const override { return choices_.disks; }
    bool Alert(int textId) override;
    GroupProgress& Progress() override { return *this; }
    bool PumpMessages() override;
    void FileStarting(std::string_view entry) override;
    void FilePassedOver(std::string_view entry) override;
    CopyErrorAnswer ShowCopyError(std::string_view text) override;
    DiskAnswer AskForDisk(char diskId, std::string& directory) override;
    bool DiskAnswerMovesSource() const override { return false; }
    bool UserLeft() const override { return userLeft_; }
    void GroupNotMade(std::string_view text) override;
    void Completed(std::string_view text, std::string_view caption) override;

    // GroupProgress
    void SetStatusText(int line, std::string_view text) override;
    void SetGaugeRange(unsigned range) override;
    void ProgressShow() override;
    void ProgressClose() override;
    void GaugeStep(unsigned amount) override;

  private:
    void Message(std::string_view text);
    void ProgressLine(std::string_view text);
    void EndProgressLine();
    // done entries of the gauge's range, as a percentage.
    unsigned Percent(std::uint32_t done) const;

    UnattendedChoices choices_;
    std::string prefix_; // "PROGRAM: "
    std::FILE* out_;
    bool terminal_;
    int columns_;
    bool lineOpen_ = false; // a progress line is on the terminal, not ended
    bool buildingGroups_ = false;
    bool userLeft_ = false;
    std::uint16_t range_ = 100;
    std::uint16_t position_ = 0;
    std::uint32_t passedOver_ = 0; // entries the gauge never steps for
    unsigned shown_ = 0;           // the percentage of the progress lines
};

} // namespace corvex::install
