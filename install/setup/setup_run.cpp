#include "install/setup/setup_run.h"

#include "install/infparse/infparse.h"
#include "install/setup/copy_ui_callback.h"
#include "install/setup/disk_space.h"
#include "install/setup/string_table.h"

namespace corvex::install {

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
    state_.SourceDir = dos_.CurrentDirectory(0);
    if (!ui_.Started())
        return kExitFailed;
    if (options_.hooks)
        options_.hooks->SetupFileLoaded(*setupFile);

    std::string infoFile;
    if (InfLookup(LoadText(kTextInfoFileKey), infoFile))
        ui_.ShowInformation(infoFile);

    for (;;) {
        if (!ui_.ChooseDirectory(state_))
            return kExitUserLeft;
        if (CheckDiskSpace(state_, dos_))
            break;
        if (!ui_.Alert(kTextNoDiskSpace))
            return kExitFailed;
    }

    ui_.Progress().ProgressShow();
    if (!CopyFiles())
        return ui_.UserLeft() ? kExitUserLeft : kExitFailed;
    if (options_.hooks)
        options_.hooks->FilesCopied(state_);

    Progdde progdde(options_.progman);
    progdde.ProgmanGroups(state_, &ui_.Progress());
    if (options_.hooks)
        options_.hooks->GroupsBuilt(state_);

    ui_.Completed(kCompletedText, kCompletedCaption);
    return kExitCompleted;
}

bool SetupRun::CopyFiles() {
    CopyEngine engine(state_, dos_, &ui_.Progress());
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
