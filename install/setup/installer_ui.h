// SPDX-License-Identifier: MIT
#pragma once

// What the setup program's one sequence asks of the way it is shown: the
// dialogs and message boxes of a windowed run, or the lines on standard error
// of an unattended one. The sequence itself (setup_run.h) is the same for
// both.

#include "install/copy/installer_state.h"
#include "install/progdde/group_progress.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace corvex::install {

// Answers of ShowCopyError, as the copy engine reads them.
enum CopyErrorAnswer : int {
    kCopyErrorExit = 0,
    kCopyErrorIgnore = 1,
    kCopyErrorRetry = 2,
};

// Answers of AskForDisk.
enum DiskAnswer : int {
    kDiskCancel = 1,
    kDiskOk = 2,
};

// Why a destination directory cannot be used (a text naming it), or an empty
// text when it can.
using DestinationCheck = std::function<std::string(std::string_view destDir)>;

class InstallerUi {
  public:
    virtual ~InstallerUi() = default;

    // The start-up is under way (wait cursor) or over (arrow cursor).
    virtual void Busy(bool busy) = 0;
    // The start-up failed with text (the setup file missing or unreadable,
    // a destination the run cannot use), shown with the caption "Install
    // Error!".
    virtual void StartupFailed(std::string_view text) = 0;

    // The start-up is done: the setup file is loaded. False when the
    // program's windows could not be made (the run ends without a message).
    virtual bool Started() = 0;

    // The information text: fileName is the setup file's infofile.filename.
    virtual void ShowInformation(std::string_view fileName) = 0;
    // The install-directory dialog: on true, state.DestDir and
    // state.InstallAllFiles hold the choice; false when the user confirmed
    // leaving. A directory that check refuses is not taken: where the user
    // can choose again, its text is shown and the choice goes on. check
    // lives for the run only.
    virtual bool ChooseDirectory(InstallerState& state, const DestinationCheck& check) = 0;
    // Directories given for disks besides the setup file's disk table, by
    // disk id (unattended --disk): the destination keeps clear of them too.
    virtual std::map<char, std::string> GivenDiskDirectories() const { return {}; }
    // An alert with the string-table text textId. False when nobody can
    // answer it: the run then ends as if the user had chosen Exit.
    virtual bool Alert(int textId) = 0;

    // The progress dialog; ProgressShow opens it.
    virtual GroupProgress& Progress() = 0;

    // Between files: handles what waits for the program (repaints, the
    // progress dialog's Cancel, the exit request). False when the program is
    // to end (the user confirmed leaving).
    virtual bool PumpMessages() = 0;
    // A file of the copy list is about to be copied.
    virtual void FileStarting(std::string_view entry) { (void)entry; }
    // An entry of the copy list is passed over unseen (its name begins with
    // an asterisk): it counts in the gauge's range but never steps it.
    virtual void FilePassedOver(std::string_view entry) { (void)entry; }
    // The "File Copy Error" report of text (CopyErrorText).
    virtual CopyErrorAnswer ShowCopyError(std::string_view text) = 0;
    // The insert-disk prompt for the disk diskId, looked for in directory. On
    // kDiskOk directory holds the directory to look in now.
    virtual DiskAnswer AskForDisk(char diskId, std::string& directory) = 0;
    // Whether a directory confirmed at the insert-disk prompt becomes the
    // source directory for the rest of the run, so that every disk whose
    // directory is relative follows it (the windows), or serves the disk
    // asked for alone (unattended: a --disk directory is that disk's).
    virtual bool DiskAnswerMovesSource() const { return true; }
    // Whether the user confirmed a request to leave during the run.
    virtual bool UserLeft() const = 0;

    // A group of the setup file that Program Manager does not have: text
    // names it and says why. Through the windows nothing shows it (the run
    // ends with the completion message as ever); unattended, it is a line.
    virtual void GroupNotMade(std::string_view text) { (void)text; }

    // The installation completed: text with caption.
    virtual void Completed(std::string_view text, std::string_view caption) = 0;
};

} // namespace corvex::install
