// SPDX-License-Identifier: MIT
#pragma once

// The setup program's one straight sequence, the same for a windowed and an
// unattended run: find and read the setup information file, show the
// information text it names, ask for the destination directory and the
// overwrite choice, check the free disk space, copy and expand the files of
// the copy list with the progress dialog open, build the Program Manager
// groups, report success.

#include "install/copy/copy_engine.h"
#include "install/copy/installer_state.h"
#include "install/progdde/progdde.h"
#include "install/setup/file_search.h"
#include "install/setup/installer_ui.h"
#include "platform/dos/dos_services.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvex::install {

class InstallRecordWriter;
class InstallRegistry;

// Exit statuses of the program.
enum ExitStatus : int {
    kExitCompleted = 0, // the installation completed
    kExitUserLeft = 1,  // the user left before it completed
    kExitFailed = 2,    // the start-up failed, or the copying could not complete for an error
};

// What the run says of a group Program Manager does not have ("Group Tools
// not made: Program Manager did not answer"). The files are installed all
// the same, so the run still completes.
std::string GroupNotMadeText(std::string_view name, GroupNotMade why);

// Steps of a run that a record of the installation follows. Each is told
// after the step; the defaults do nothing.
class SetupHooks {
  public:
    virtual ~SetupHooks() = default;
    // The setup file is loaded and the run is about to ask for the destination.
    virtual void SetupFileLoaded(const std::filesystem::path& path) { (void)path; }
    // A copy engine event and the answer it was given.
    virtual void CopyEventAnswered(CopyEvent event, int number, std::string_view text, int answer) {
        (void)event, (void)number, (void)text, (void)answer;
    }
    // The copying completed; the groups are built next.
    virtual void FilesCopied(const InstallerState& state) { (void)state; }
    // The groups are built.
    virtual void GroupsBuilt(const InstallerState& state) { (void)state; }
};

struct SetupRunOptions {
    // Where the setup file is looked for (SearchPlaces::ForThisProcess when
    // left empty).
    SearchPlaces places;
    ProgddeOptions progman;
    // Measures the screen Program Manager's window is placed for; asked once,
    // just before the groups are built, so that a measurement started with
    // the run finishes beside the copying. Unset: progman.screenSize as given.
    std::function<std::optional<QSize>()> measureScreen;
    SetupHooks* hooks = nullptr; // not owned; may be null
    // Where installations are registered (null: the environment's registry,
    // $XDG_DATA_HOME/corvex/installs).
    std::shared_ptr<InstallRegistry> registry;
    // How long the run waits for another installation or removal of the
    // same destination before it gives up (status 1).
    std::chrono::milliseconds lockWait{5000};
    // The name the program was started by, for the messages the run prints
    // itself.
    std::string program = "corvex-install";
};

class SetupRun {
  public:
    // ui and dos must outlive the run. dos's current drive and directory at
    // the start are the source directory.
    SetupRun(InstallerUi& ui, dos::DosServices& dos, SetupRunOptions options = {});
    ~SetupRun();

    // Runs the whole sequence; gives the exit status.
    int Run();

    const InstallerState& State() const { return state_; }

  private:
    bool CopyFiles();
    // Says on standard error when the install record could not be written.
    void ReportRecordFailure() const;

    InstallerUi& ui_;
    dos::DosServices& dos_;
    SetupRunOptions options_;
    InstallerState state_;
    std::unique_ptr<InstallRecordWriter> record_;
};

} // namespace corvex::install
