// SPDX-License-Identifier: MIT
#pragma once

// What the copy engine writes into the progress dialog: its status lines and
// the gauge's range. The progress dialog implements it; without a dialog the
// engine is given none and writes nothing.

#include <string_view>

namespace corvex::install {

// Status lines of the progress dialog.
inline constexpr int kStatusPhase = 4001; // "Install is copying files..."
inline constexpr int kStatusFile = 4002;  // the file being copied or left alone
inline constexpr int kStatusItem = 4003;
inline constexpr int kStatusSpare = 4004;

class StatusSink {
  public:
    virtual ~StatusSink() = default;
    // Sets status line `line` (kStatusPhase .. kStatusSpare) to text.
    virtual void SetStatusText(int line, std::string_view text) = 0;
    // Sets the gauge's range: the number of steps that make 100%.
    virtual void SetGaugeRange(unsigned range) = 0;
};

} // namespace corvex::install
