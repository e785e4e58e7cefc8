// SPDX-License-Identifier: MIT
// StackViewer: the modeless Stack Viewer window ("STACK"). It shows, top to
// bottom, "Last X:" (cell X), "T:", "Z:", "Y:" (cells T, Z, Y, each
// formatted with the current digit count and display type) and "X:" (the
// display text as it stands, a number being typed included). It reads the
// engine record and never writes it.
#pragma once

#include "calc/engine/engine.h"
#include "platform/window/dialog.h"

namespace corvex::display {

// The viewer-open flag: one program-wide flag, set by the keypad window when
// it has opened the viewer, cleared by the viewer's destructor. The keypad's
// routing (refresh after each routed command), its Stack Viewer command
// (activate instead of opening a second one) and its move handling read it.
bool IsStackViewerOpen();
void SetStackViewerOpen(bool open);

class StackViewer : public window::Dialog {
  public:
    // `parent` is the keypad window. Make the window with Create(): from
    // then on the object belongs to its window and is deleted when the user
    // closes it or when the parent goes (do not delete it yourself; if
    // Create() fails, it is still the caller's). The template places it at
    // 81, 52 dialog units from the parent's client area; the keypad window
    // moves it with MoveWindow() and reads its frame with WindowRect().
    StackViewer(engine::CalcEngine& engine, window::Dialog* parent);
    // Clears the viewer-open flag.
    ~StackViewer() override;

    // Re-reads the stack into the five rows. Also runs when the window is
    // set up and on every command that reaches the viewer (the Enter and Esc
    // keys in it included), which therefore never closes it.
    void Refresh();

  protected:
    void SetupWindow() override;
    void CommandReceived(const window::Command& command) override;
    // The viewer never holds up the closing of its parent or itself.
    bool CanClose() override;

  private:
    engine::CalcEngine* engine_;
};

} // namespace corvex::display
