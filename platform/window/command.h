// SPDX-License-Identifier: MIT
#pragma once

// Commands and notifications that reach a dialog, and the results of modal
// runs and message boxes.

namespace corvex::window {

// Results of modal runs and message boxes, and the ids of the buttons that
// give them. Plain ints, as Execute() and MessageBox() give them and as
// templates use them for control ids; always written qualified
// (DialogResult::Ok), so that Ok and Cancel stay the names of Dialog's own
// responses.
struct DialogResult {
    enum : int {
        Ok = 1,
        Cancel = 2,
        Yes = 6,
        No = 7,
    };
};

// Notification codes that controls send with their id.
enum Notification : int {
    Clicked = 0,       // a button was clicked (also: marked by the keyboard)
    DoubleClicked = 5, // second click of a double-click on a radio or owner-drawn button
    EditSetFocus = 0x100,
    EditKillFocus = 0x200,
    EditChange = 0x300, // after the edit's text changed on screen
    EditUpdate = 0x400, // when the edit's text changed, before it shows
};

// Where a command came from.
enum class CommandSource {
    Control,     // a control of the dialog; `code` is its notification
    Menu,        // an item of the window's menu
    Accelerator, // a key of the accelerator table
    DialogKey,   // Enter or Esc in a dialog that has no control with that id
};

struct Command {
    int id = 0;
    int code = 0; // notification code for Control, 1 for Accelerator, else 0
    CommandSource source = CommandSource::Control;
};

} // namespace corvex::window
