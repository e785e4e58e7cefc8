// SPDX-License-Identifier: MIT
#include "install/setup/setup_run.h"

#include "install/infparse/infparse.h"
#include "install/record/install_lock.h"
#include "install/record/install_record.h"
#include "install/record/install_registry.h"
#include "install/setup/copy_ui_callback.h"
#include "install/setup/destination_check.h"
#include "install/setup/disk_space.h"
#include "install/setup/string_table.h"

#include <cstdio>

namespace corvex::install {

namespace {

constexpr const char* kNoCurrentDriveText =
    "Install cannot read its disks: the directory it was started in lies on no drive. "
    "Map that directory to a drive letter in CORVEX_DRIVES (for example "
    "\"A=/path/to/disk1;C=...\") or start Install from a directory on one of the drives.";

// The install record follows the copy engine: each directory it makes is in
// the record once made, and each file it installs before it takes its
// place. The record itself (and the registry) is never a copy target.
// A file of a disk the run installs from is no copy target either: the
// removal of the installation would take it from the disk.
class RecordObserver final : public CopyObserver {
  public:
    RecordObserver(InstallRecordWriter& record, const std::vector<SourceDisk>& disks,
                   const dos::DosServices& dos)
        : record_(record), disks_(disks, dos) {}
    void DirectoryMade(std::string_view dosPath) override { record_.DirectoryMade(dosPath); }
    int TargetRefused(std::string_view, const std::filesystem::path& hostPath) override {
        return record_.IsRecordPath(hostPath) || disks_.Hold(hostPath) ? kDosAccessDenied : 0;
    }
    bool FileReady(std::string_view dosPath, const std::filesystem::path& hostPath,
                   std::uintmax_t size, dos::FileStamp stamp, std::uint64_t digest) override {
        return record_.FileReady(dosPath, hostPath, size, stamp, digest);
    }

  private:
    InstallRecordWriter& record_;
    DiskDirectories disks_;
};

} // namespace

SetupRun::~SetupRun() = default;

SetupRun::SetupRun(InstallerUi& ui, dos::DosServices& dos, SetupRunOptions options)
    : ui_(ui), dos_(dos), options_(std::move(options)) {
    if (options_.places.directories.empty())
        options_.places = SearchPlaces::ForThisProcess(dos_);
    if (!options_.progman.dos)
        options_.progman.dos = &dos_;
}

int SetupRun::Run() {
    ui_.Busy(true);
    const std::optional<std::filesystem::path> setupFile =
        SearchFile(LoadText(kTextSetupFileName), options_.places, dos_);
    if (!setupFile) {
        ui_.Busy(false);
        ui_.StartupFailed(LoadText(kTextNoSetupFile));
        return kExitFailed;
    }
    std::shared_ptr<const SetupInfo> image = InfLoad(setupFile->string());
    ui_.Busy(false);
    if (!image) {
        ui_.StartupFailed(LoadText(kTextNoMemory));
        return kExitFailed;
    }
    // Every lookup of the run reads this file, also when an earlier run in
    // the same process loaded another.
    InfSetDefaultImage(image);
    state_ = InstallerState{};
    // The disks' directories are found from the directory the program runs
    // in, so that directory must lie on a drive: without one every file of
    // the disks would be reported missing after the user chose a directory.
    if (dos_.Drives().Find(dos_.CurrentDrive()) == nullptr) {
        ui_.StartupFailed(kNoCurrentDriveText);
        return kExitFailed;
    }
    state_.SourceDir = dos_.CurrentDirectory(0);
    if (!ui_.Started())
        return kExitFailed;
    if (options_.hooks)
        options_.hooks->SetupFileLoaded(*setupFile);

    std::string infoFile;
    if (InfLookup(LoadText(kTextInfoFileKey), infoFile))
        ui_.ShowInformation(infoFile);

    // Never onto a disk of the run: its files would be copied over
    // themselves, and removing the installation would take them.
    const DestinationCheck check = [this](std::string_view destDir) {
        return DestinationProblem(destDir, SourceDisks(state_, dos_, ui_.GivenDiskDirectories()),
                                  dos_);
    };
    for (;;) {
        if (!ui_.ChooseDirectory(state_, check))
            return kExitUserLeft;
        if (const std::string problem = check(state_.DestDir); !problem.empty()) {
            ui_.StartupFailed(problem);
            return kExitFailed;
        }
        if (CheckDiskSpace(state_, dos_))
            break;
        if (!ui_.Alert(kTextNoDiskSpace))
            return kExitFailed;
    }

    // One installation or removal of a destination at a time: a removal
    // started meanwhile would find a record still growing.
    const std::optional<std::string> fullDest = FullDosPath(dos_, state_.DestDir);
    const dos::DosResult<std::filesystem::path> hostDest =
        fullDest ? dos_.ToHostPath(*fullDest) : dos_.ToHostPath(state_.DestDir);
    if (!fullDest || !hostDest.Ok()) {
        ui_.StartupFailed(state_.DestDir + " names no directory on the drives");
        return kExitFailed;
    }
    if (!options_.registry)
        options_.registry = std::make_shared<InstallRegistry>(InstallRegistry::ForEnvironment());
    bool busy = false;
    std::string why;
    std::optional<InstallLock> lock =
        InstallLock::Take(*options_.registry, hostDest.value, options_.lockWait, busy, why);
    if (!lock) {
        ui_.StartupFailed(busy ? "another installation or removal of " + *fullDest +
                                     " is under way; nothing was installed, try again when it "
                                     "has ended"
                               : why);
        return busy ? kExitUserLeft : kExitFailed;
    }

    // What the run makes from here on goes into the destination's install
    // record, so that `install --uninstall` can remove it, also after a run
    // that stops halfway. It is opened before anything is copied: a file of
    // its name that is not this installation's record stops the run.
    std::string product;
    InfLookup(LoadText(kTextAppNameKey), product);
    record_ =
        std::make_unique<InstallRecordWriter>(dos_, *fullDest, options_.registry.get(), product);
    if (!record_->Open()) {
        ui_.StartupFailed(record_->Error());
        return kExitFailed;
    }
    ui_.Progress().ProgressShow();
    if (!CopyFiles()) {
        record_->Sync();
        ReportRecordFailure();
        return ui_.UserLeft() ? kExitUserLeft : kExitFailed;
    }
    if (options_.hooks)
        options_.hooks->FilesCopied(state_);

    ProgddeOptions progman = options_.progman;
    if (options_.measureScreen)
        progman.screenSize = options_.measureScreen();
    progman.groupMade = [this, told = options_.progman.groupMade](std::string_view name) {
        record_->GroupMade(name);
        if (told)
            told(name);
    };
    progman.groupNotMade = [this, told = options_.progman.groupNotMade](std::string_view name,
                                                                        GroupNotMade why) {
        ui_.GroupNotMade(GroupNotMadeText(name, why));
        if (told)
            told(name, why);
    };
    Progdde progdde(progman);
    progdde.ProgmanGroups(state_, &ui_.Progress());
    if (options_.hooks)
        options_.hooks->GroupsBuilt(state_);
    // Durable once, at the end: the files, the record and their directories.
    record_->Sync();
    ReportRecordFailure();

    ui_.Completed(Translated(kCompletedText), Translated(kCompletedCaption));
    return kExitCompleted;
}

std::string GroupNotMadeText(std::string_view name, GroupNotMade why) {
    std::string text = "Group " + std::string(name) + " not made: ";
    text += why == GroupNotMade::NoAnswer ? "Program Manager did not answer"
                                          : "its name cannot be sent to Program Manager";
    return text;
}

void SetupRun::ReportRecordFailure() const {
    if (record_ && !record_->Error().empty())
        // The lines before it are in the record, and so is every file that
        // took its place: the removal takes those.
        std::fprintf(stderr, "%s: %s; %s --uninstall removes what was recorded before it\n",
                     options_.program.c_str(), record_->Error().c_str(), options_.program.c_str());
}

bool SetupRun::CopyFiles() {
    CopyEngine engine(state_, dos_, &ui_.Progress());
    RecordObserver observer(*record_, SourceDisks(state_, dos_, ui_.GivenDiskDirectories()), dos_);
    engine.SetObserver(&observer);
    CopyUiCallback answer(ui_, state_, dos_);
    SetupHooks* hooks = options_.hooks;
    return engine.CopyAll(LoadText(kTextCopyListSection),
                          [&](CopyEvent event, int number, std::string& text) {
                              const int given = answer(event, number, text);
                              if (hooks)
                                  hooks->CopyEventAnswered(event, number, text, given);
                              return given;
                          });
}

} // namespace corvex::install
