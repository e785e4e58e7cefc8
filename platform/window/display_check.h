// SPDX-License-Identifier: MIT
// A display that the toolkit cannot open, reported as X programs report it.
//
// Without a display the toolkit aborts inside its start-up (status 134, with
// advice to reinstall the program). While a DisplayFailureReport stands
// (around the construction of the QApplication), that failure instead says
// "PROGRAM: cannot open display NAME" on standard error (NAME from $DISPLAY,
// left out when it is unset or empty) and ends the program with status 1.
// Nothing is asked of the display beforehand, so a start that succeeds
// costs nothing more.
#pragma once

#include <string>

namespace corvex::window {

class DisplayFailureReport {
  public:
    explicit DisplayFailureReport(std::string program);
    // The same failure told by `line` (one line, without its line break) and
    // ending the program with `status`.
    DisplayFailureReport(std::string line, int status);
    ~DisplayFailureReport();

    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;
};

// "PROGRAM: cannot open display", followed by " NAME" when `name` is not
// empty.
std::string DisplayProblemMessage(const std::string& program, const std::string& name);

} // namespace corvex::window
