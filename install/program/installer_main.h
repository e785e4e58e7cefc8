// SPDX-License-Identifier: MIT
#pragma once

// The setup program's entry: its command line, then the windowed or the
// unattended run of the one sequence. Gives the exit status.

namespace corvex::install {

// args as main receives them. Makes the Qt application object unless one
// exists already (a test that runs the program in its own process).
int InstallerMain(int argc, char** argv);

// Whether a display can be reached: a Wayland display, or an X display whose
// local socket exists (a display on another host is taken as reachable); for
// QT_QPA_PLATFORM xcb or wayland only that one; any other platform chosen
// there (offscreen) needs none.
bool DisplayAvailable();

} // namespace corvex::install
