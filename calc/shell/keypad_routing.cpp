// SPDX-License-Identifier: MIT
// How clicks, accelerator keys and menu commands of the keypad reach the
// engine. A click goes to the engine at once (the button showed itself
// pressed while the mouse was down); a key or a menu item first shows its
// key pressed for the hold. Only ids below 256 are engine commands. After
// every command routed here, and only then, an open Stack Viewer re-reads the
// stack.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/shell/calc_window.h"
#include "calc/shell/key_delay_dialog.h"

namespace corvex::shell {
namespace {

constexpr int kEngineIdLimit = 256;

} // namespace

void CalcWindow::DefaultNotification(const window::Command& command) {
    // Other notifications, such as the second click of a double-click on an
    // owner-drawn key, are not commands.
    if (command.id >= 0 && command.id < kEngineIdLimit && command.code == window::Clicked)
        RunEngineCommand(static_cast<std::uint8_t>(command.id));
    RefreshStackViewer();
    window::Dialog::DefaultNotification(command);
}

void CalcWindow::DefaultCommand(const window::Command& command) {
    if (command.id >= 0 && command.id < kEngineIdLimit) {
        ShowKeyPress(command.id);
        // Closed during the hold: the command goes nowhere.
        if (!IsRunning())
            return;
        RunEngineCommand(static_cast<std::uint8_t>(command.id));
    }
    RefreshStackViewer();
    window::Dialog::DefaultCommand(command);
}

void CalcWindow::ShowKeyPress(int id) {
    if (!Item(id))
        return;
    SetButtonDown(id, true);
    // The hold runs a nested modal loop: paint and timer events go on, input
    // is dropped, and the engine does not run until it is over. A close
    // request (the window manager's close button) still comes through: the
    // keypad's window goes and the hold ends with it, while this object
    // stays until the command's routing has returned.
    KeyDelayDialog hold(this, kHoldMilliseconds);
    hold.Execute();
    SetButtonDown(id, false);
}

void CalcWindow::RefreshStackViewer() {
    if (display::IsStackViewerOpen() && stackViewer_)
        stackViewer_->SendCommand(window::Command{0, 0, window::CommandSource::Menu});
}

} // namespace corvex::shell
