// Session: one calculator driven by corvex-cli tokens, printing what the
// command line promises: message lines as they are shown, the display text
// after the last token (after every token with trace), then the state.
#pragma once

#include "calc/cli/cli_host.h"
#include "calc/cli/cli_token.h"
#include "calc/engine/engine.h"

#include <ostream>
#include <vector>

namespace corvex::cli {

class Session {
  public:
    Session(std::ostream& out, bool trace, bool state);

    // Runs the steps in order and prints their output.
    void run(const std::vector<Step>& steps);

    const CalcEngine& engine() const { return engine_; }

  private:
    void printDisplay();
    void printState();

    std::ostream* out_;
    bool trace_;
    bool state_;
    CliHost host_;
    CalcEngine engine_;
};

} // namespace corvex::cli
