// SPDX-License-Identifier: MIT
#pragma once

// The screen a run without windows would have shown them on: Program
// Manager's window is placed by its size, whichever way the run goes.

#include <QSize>

#include <optional>

namespace corvex::install {

// The primary screen's size when a display of the desktop on this machine
// (X or Wayland, as DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM name it)
// answers; nothing when none does, for a display on another host (which is
// not asked), or when an application object exists already. Measured
// with a GUI application that lives only for the measurement, so that the
// run itself needs the display no longer (a display that goes away during
// the copying cannot end it). Says nothing on standard error.
std::optional<QSize> ProbeScreenSize();

} // namespace corvex::install
