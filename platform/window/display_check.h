// Whether a program can reach its X display, asked before the toolkit starts.
//
// Without a display the toolkit aborts inside its start-up (status 134, with
// advice to reinstall the program). A program of ours asks first and, as X
// programs do, says "PROGRAM: cannot open display NAME" on standard error
// and exits with status 1.
#pragma once

#include <optional>
#include <string>

namespace corvex::window {

// Checked only when the toolkit is going to use the X display: no platform
// chosen in QT_QPA_PLATFORM (or "xcb"), and no Wayland display named. The
// check opens one connection to $DISPLAY and closes it.
struct DisplayProblem {
    std::string name; // $DISPLAY, empty when it is unset or empty
};
std::optional<DisplayProblem> CheckDisplay();

// "PROGRAM: cannot open display", followed by " NAME" when there is a name.
std::string DisplayProblemMessage(const std::string& program, const DisplayProblem& problem);

} // namespace corvex::window
