// SPDX-License-Identifier: MIT
#pragma once

// The setup program's modal dialogs: the information text (401), the
// install directory (11), the "File Copy Error" report (19) and the
// insert-disk prompt (16). Each centres itself and takes its texts from the
// setup file when it opens (dialog_routines.h).

#include "install/copy/installer_state.h"
#include "install/setup/file_search.h"
#include "install/setup/installer_ui.h"
#include "platform/dos/dos_services.h"
#include "platform/window/dialog.h"

#include <string>

namespace corvex::install {

// "Install Information": the text of the file the setup file names, found by
// the setup file's search, or a line saying it is missing. Continue ends it
// with 1; nothing else does.
class InfoDialog : public window::Dialog {
  public:
    InfoDialog(window::Dialog* owner, std::string fileName, const SearchPlaces& places,
               const dos::DosServices& dos);

    // The text shown for a file (its end at its first NUL, line ends as line
    // breaks), read up to kMaxInfoText bytes.
    static QString TextOfFile(const std::filesystem::path& path);
    static constexpr std::size_t kMaxInfoText = 1 << 20;

  protected:
    void SetupWindow() override;
    void DefaultCommand(const window::Command&) override {}
    void CloseRequested() override {}

  private:
    std::string fileName_;
    const SearchPlaces& places_;
    const dos::DosServices& dos_;
};

// The install-directory dialog. Continue sets state.DestDir (the field's
// upper-case text, at most 64 characters) and state.InstallAllFiles and ends
// with 1; a directory that check refuses is not taken: its text is shown in
// a message box and the dialog stays as it was. Cancel (and closing the
// window) asks whether to leave, and Yes ends with 0.
class InstallDirDialog : public window::Dialog {
  public:
    InstallDirDialog(window::Dialog* owner, InstallerState& state, DestinationCheck check = {});

  protected:
    void SetupWindow() override;
    void CloseRequested() override;

  private:
    void Leave();
    InstallerState& state_;
    DestinationCheck check_;
};

// "File Copy Error" with the error's text: Retry, Ignore or Exit. A window
// that ends without an answer counts as Exit.
class CopyErrorDialog : public window::Dialog {
  public:
    CopyErrorDialog(window::Dialog* owner, QString text);
    CopyErrorAnswer Run();

  protected:
    void SetupWindow() override;
    void DefaultCommand(const window::Command&) override {}
    void CloseRequested() override {}

  private:
    QString text_;
    CopyErrorAnswer answer_ = kCopyErrorExit;
};

// The insert-disk prompt: the disk's label from the setup file's disk table
// and the directory where the file was looked for. OK takes the directory
// typed (at most 127 characters) and answers kDiskOk; Cancel (and closing the
// window) answers kDiskCancel.
class DiskDialog : public window::Dialog {
  public:
    DiskDialog(window::Dialog* owner, char diskId, std::string& directory);
    DiskAnswer Run();

  protected:
    void SetupWindow() override;

  private:
    char diskId_;
    std::string& directory_;
    DiskAnswer answer_ = kDiskCancel;
};

} // namespace corvex::install
