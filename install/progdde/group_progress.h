// SPDX-License-Identifier: MIT
#pragma once

// What the group step writes into the progress dialog: the status lines and
// the gauge's range, as the copy engine writes them, plus the dialog's
// reference count and the gauge's step.

#include "install/copy/status_sink.h"

namespace corvex::install {

class GroupProgress : public StatusSink {
  public:
    // One more reference on the progress dialog, opening it when closed; the
    // gauge is reset to 0 of 100 in every case.
    virtual void ProgressShow() = 0;
    // One reference less; the dialog closes with the last one.
    virtual void ProgressClose() = 0;
    // Moves the gauge on by amount.
    virtual void GaugeStep(unsigned amount) = 0;
};

} // namespace corvex::install
