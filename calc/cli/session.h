// SPDX-License-Identifier: MIT
// Session: one calculator driven by corvex-cli tokens, printing what the
// command line promises: message lines as they are shown, the display text
// after the last token (after every token with trace), then the state.
#pragma once

#include "calc/cli/cli_host.h"
#include "calc/cli/cli_token.h"
#include "calc/cli/output.h"
#include "calc/engine/engine.h"

#include <vector>

namespace corvex::cli {

class Session {
  public:
    Session(Output& out, bool trace, bool state);

    // Runs one token and prints what it shows (with trace, the display text).
    void Run(const Step& step);
    // Ends a run of steps: prints the display text unless trace has just
    // printed it, then with state the state lines. A run may be empty.
    void Finish();
    // The steps in order, then Finish().
    void Run(const std::vector<Step>& steps);

    const engine::CalcEngine& Engine() const { return engine_; }

  private:
    void PrintDisplay();
    void PrintState();

    Output* out_;
    bool trace_;
    bool state_;
    // Whether a step ran since the last Finish().
    bool stepped_ = false;
    CliHost host_;
    engine::CalcEngine engine_;
};

} // namespace corvex::cli
