// SPDX-License-Identifier: MIT
#pragma once

// The windowed run of the setup program: its hidden main window, the
// dialogs, the progress dialog and the message pump between files.
//
// The main window is never shown: it owns the dialogs and takes the request
// to leave (kCmdExit), posted by the progress dialog's Cancel button and by
// F3 pressed anywhere in the program while files are copied. It asks
// whether to leave; Yes closes the progress dialog, ends the main window and
// asks the program to quit, which the next pump reports, so the copying stops
// at the next file.

#include "install/dialogs/progress_dialog.h"
#include "install/setup/file_search.h"
#include "install/setup/installer_ui.h"
#include "platform/dos/dos_services.h"
#include "platform/window/dialog.h"

#include <memory>

namespace corvex::install {

class SetupMainWindow;

class WindowedUi final : public InstallerUi {
  public:
    // places: where the information file is looked for.
    WindowedUi(const dos::DosServices& dos, SearchPlaces places);
    ~WindowedUi() override;

    void Busy(bool busy) override;
    void StartupFailed(std::string_view text) override;
    bool Started() override;
    void ShowInformation(std::string_view fileName) override;
    bool ChooseDirectory(InstallerState& state, const DestinationCheck& check) override;
    bool Alert(int textId) override;
    GroupProgress& Progress() override { return progress_; }
    bool PumpMessages() override;
    CopyErrorAnswer ShowCopyError(std::string_view text) override;
    DiskAnswer AskForDisk(char diskId, std::string& directory) override;
    bool UserLeft() const override { return userLeft_; }
    void Completed(std::string_view text, std::string_view caption) override;

    // The hidden main window while it lives, and the progress dialog's side.
    window::Dialog* MainWindow() const;
    ProgressWindow& ProgressSide() { return progress_; }

  private:
    friend class SetupMainWindow;
    // The window that owns a dialog opened now: the progress dialog while it
    // is open, otherwise the main window (none once it has ended).
    window::Dialog* ActiveOwner() const;
    void ExitRequested();

    const dos::DosServices& dos_;
    SearchPlaces places_;
    SetupMainWindow* main_ = nullptr;
    // Ended, and deleted once control is back in the event loop.
    SetupMainWindow* ending_ = nullptr;
    ProgressWindow progress_;
    bool userLeft_ = false;
    bool confirming_ = false;
};

} // namespace corvex::install
