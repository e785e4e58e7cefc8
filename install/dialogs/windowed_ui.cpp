// SPDX-License-Identifier: MIT
#include "install/dialogs/windowed_ui.h"

#include "install/dialogs/dialog_routines.h"
#include "install/dialogs/gauge.h"
#include "install/dialogs/setup_dialogs.h"
#include "install/dialogs/setup_templates.h"
#include "install/setup/string_table.h"
#include "platform/window/bitmap.h"
#include "platform/window/dialog_units.h"
#include "platform/window/message_box.h"
#include "platform/window/message_pump.h"

#include <QApplication>
#include <QPixmap>

namespace corvex::install {

// The hidden main window: kCmdExit asks whether to leave.
class SetupMainWindow : public window::Dialog {
  public:
    // The window has no owner. Its one command leads to ExitRequested(), which therefore runs
    // inside this window's own command handling.
    explicit SetupMainWindow(WindowedUi& ui) : Dialog(nullptr, kMainWindowTemplate), ui_(ui) {
        RespondToCommand(kCmdExit, [this](const window::Command&) { ui_.ExitRequested(); });
    }
    // Clears whichever pointer the UI still holds to this window, so that a window deleted
    // elsewhere is not deleted again by ~WindowedUi().
    ~SetupMainWindow() override {
        if (ui_.main_ == this)
            ui_.main_ = nullptr;
        if (ui_.ending_ == this)
            ui_.ending_ = nullptr;
    }

  private:
    WindowedUi& ui_;
};

// Both callbacks read main_ when they are called, as it is null until Started() and again after
// the user leaves. The command is posted, so the Cancel button's handling returns before the
// progress dialog is closed.
WindowedUi::WindowedUi(const dos::DosServices& dos, SearchPlaces places)
    : dos_(dos), places_(std::move(places)),
      progress_([this] { return static_cast<window::Dialog*>(main_); },
                [this] {
                    if (main_)
                        window::PostCommand(*main_, {kCmdExit, 0, window::CommandSource::Menu});
                }) {}

WindowedUi::~WindowedUi() {
    ShowWaitCursor(false);
    // The progress dialog first: the main window would take it along.
    progress_.DeleteDialog();
    delete main_;
    delete ending_;
}

window::Dialog* WindowedUi::MainWindow() const {
    return main_;
}

void WindowedUi::Busy(bool busy) {
    ShowWaitCursor(busy);
}

// Uses no owner, so it also works before Started() has made a main window.
void WindowedUi::StartupFailed(std::string_view text) {
    window::ShowMessageBox(nullptr, ShownText(text), ShownText(Translated(kStartupErrorCaption)),
                           window::MessageIcon::Exclamation);
}

bool WindowedUi::Started() {
    RegisterGaugeClass(window::ScreenIsMonochrome());
    // Every window of the program shows its icon, the message boxes too.
    const QImage icon = window::LoadIcon(kInstallIcon);
    if (!icon.isNull())
        QApplication::setWindowIcon(QPixmap::fromImage(icon));
    // A quit request left over from an earlier run in the same process would make the first
    // PumpMessages() report false and stop the copying.
    window::ClearQuitRequest();
    auto* main = new SetupMainWindow(*this);
    if (!main->Create()) {
        delete main;
        return false;
    }
    // Set only once the window exists. After a failed Create() main_ stays null.
    main_ = main;
    return true;
}

void WindowedUi::ShowInformation(std::string_view fileName) {
    InfoDialog dialog(main_, std::string(fileName), places_, dos_);
    RunDialog(dialog);
}

bool WindowedUi::ChooseDirectory(InstallerState& state, const DestinationCheck& check) {
    InstallDirDialog dialog(main_, state, check);
    return RunDialog(dialog) != 0;
}

bool WindowedUi::Alert(int textId) {
    AlertBox(textId);
    return true;
}

// Returns false once a quit was requested. F3 is consumed even when there is no main window left
// to take the command.
bool WindowedUi::PumpMessages() {
    const bool quit = window::PumpWaitingMessages([this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_F3)
            return false;
        if (main_)
            window::PostCommand(*main_, {kCmdExit, 0, window::CommandSource::Menu});
        return true;
    });
    return !quit;
}

CopyErrorAnswer WindowedUi::ShowCopyError(std::string_view text) {
    CopyErrorDialog dialog(ActiveOwner(), ShownText(text));
    return dialog.Run();
}

DiskAnswer WindowedUi::AskForDisk(char diskId, std::string& directory) {
    DiskDialog dialog(ActiveOwner(), diskId, directory);
    return dialog.Run();
}

void WindowedUi::Completed(std::string_view text, std::string_view caption) {
    window::ShowMessageBox(nullptr, ShownText(text), ShownText(caption), window::MessageIcon::None);
}

window::Dialog* WindowedUi::ActiveOwner() const {
    if (progress_.Dialog())
        return progress_.Dialog();
    return main_;
}

void WindowedUi::ExitRequested() {
    // A request that comes while one is being asked about (F3 pressed twice)
    // or after the user has left asks nothing more.
    if (confirming_ || userLeft_)
        return;
    // Messages are still handled while the box is open, so another kCmdExit can arrive before the
    // answer.
    confirming_ = true;
    const bool leave = ConfirmBox(kTextConfirmExit);
    confirming_ = false;
    if (!leave)
        return;
    userLeft_ = true;
    progress_.ProgressClose();
    if (main_) {
        // This runs within the window's own command handler, so the object can't be deleted here.
        // It moves to ending_, and main_ is null from then on for ActiveOwner() and the F3
        // handling.
        ending_ = main_;
        main_ = nullptr;
        ending_->Destroy();
    }
    window::RequestQuit();
}

} // namespace corvex::install
