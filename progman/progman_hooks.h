// SPDX-License-Identifier: MIT
#pragma once

// What Program Manager does for the clients of its DDE service: carries out
// their command strings and lets them bring up, restore, disable and enable
// its window (when it has one). An accepted exitprogman ends the program's
// event loop once the answer is on its way.

#include "platform/dde/server.h"
#include "progman/program_manager.h"

namespace corvex::progman {

class ProgmanWindow;

class ProgmanHooks : public dde::ServerHooks {
  public:
    explicit ProgmanHooks(ProgramManager& pm) : pm_(pm) {}
    // The window the window operations act on; null for none.
    void SetWindow(ProgmanWindow* window) { window_ = window; }

    dde::Answer Execute(const QString& command) override;
    void BringToTop() override;
    void Restore() override;
    void SetEnabled(bool enabled) override;

  private:
    ProgramManager& pm_;
    ProgmanWindow* window_ = nullptr;
};

} // namespace corvex::progman
