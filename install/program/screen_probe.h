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

// How long ScreenProbe::Size waits for the child's answer: a display that
// takes longer is one the run goes on without (640 x 480).
inline constexpr int kProbeWaitMs = 5000;

// ProbeScreenSize in a child process, started at once and read when the
// size is wanted, so that the measurement (a connection to the display and
// the toolkit's start on it, tens of milliseconds) runs beside the copying
// instead of before it. No child is started when ProbeScreenSize would ask
// no display. Must be started before the program makes its own application
// object or any thread.
class ScreenProbe {
  public:
    // waitMs: how long Size waits for the answer.
    explicit ScreenProbe(int waitMs = kProbeWaitMs);
    // Ends a child not waited for.
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    // What ProbeScreenSize gave in the child: waited for (at most waitMs),
    // then kept. Nothing when no child was started, it gave
    // nothing, or it did not answer in time.
    std::optional<QSize> Size();

  private:
    // Closes the pipe and reaps the child, ended first when stop.
    void End(bool stop);

    int waitMs_;
    int pid_ = -1;
    int pipe_ = -1;
    bool done_ = false;
    std::optional<QSize> size_;
};

} // namespace corvex::install
