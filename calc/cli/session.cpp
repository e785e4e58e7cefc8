// SPDX-License-Identifier: MIT
#include "calc/cli/session.h"

#include "calc/shell/rules/clipboard_rules.h"

#include <cstdio>
#include <string>

namespace corvex::cli {

// Turns parsed steps into engine calls and writes the results as text lines to one shared Output.
// A step feeds key codes to the engine, or copies or pastes through the shell helpers; the list
// form of Run does this for each step and then calls Finish. The engine is constructed from host_,
// so host_ has to stay declared before engine_, and Attach can only come afterwards.
Session::Session(Output& out, bool trace, bool state)
    : out_(&out), trace_(trace), state_(state), host_(out), engine_(host_) {
    host_.Attach(engine_);
    engine_.Start();
}

void Session::Run(const Step& step) {
    switch (step.action) {
    case Step::Action::Keys:
        host_.SetAnswer(step.answer);
        for (std::uint8_t code : step.codes) {
            engine_.Execute(code);
        }
        // Cleared so that this step's answer cannot serve a later one.
        host_.SetAnswer({});
        break;
    case Step::Action::Copy:
        *out_ << "clipboard: " << shell::CopyText(engine_) << '\n';
        break;
    case Step::Action::Paste:
        // On refusal the engine is not touched, so 3 enter 4 paste:abc + still gives 7.
        if (shell::PasteAvailable(step.clipText)) {
            shell::Paste(engine_, step.clipText);
        } else {
            out_->Write("paste: unavailable\n");
        }
        break;
    }
    if (trace_) {
        PrintDisplay();
    }
    stepped_ = true;
}

void Session::Finish() {
    // With trace the last token's line is already the final display line.
    if (!trace_ || !stepped_) {
        PrintDisplay();
    }
    if (state_) {
        PrintState();
    }
    // Without this reset, a later empty run with trace would print no display line.
    stepped_ = false;
}

void Session::Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        Run(s);
    }
    Finish();
}

void Session::PrintDisplay() {
    *out_ << engine_.entry.text.data() << '\n';
}

void Session::PrintState() {
    auto flag = [&](const char* name, bool on) {
        *out_ << name << '=' << (on ? '1' : '0') << '\n';
    };
    auto text = [&](const char* name, std::string_view value) {
        *out_ << name << '=' << value << '\n';
    };
    char buf[64];
    auto cell = [&](const char* name, long double v) {
        // 21 significant digits tell neighbouring 80-bit extended values apart: 1/3 prints as
        // 0.333333333333333333342. The registers below need only 17, as doubles.
        std::snprintf(buf, sizeof buf, "%.21Lg", v);
        text(name, buf);
    };

    text("text", engine_.entry.text.data());
    flag("negative", engine_.entry.negative);
    flag("open", engine_.entry.open);
    flag("shift", engine_.shift);
    flag("hyp", engine_.hyp);
    text("shiftField", host_.ShiftField());
    text("hypField", host_.HypField());
    text("angleField", host_.AngleField());
    text("typeField", host_.TypeField());
    *out_ << "angleMode=" << std::to_string(static_cast<int>(engine_.angleMode)) << '\n';
    *out_ << "displayType=" << std::to_string(static_cast<int>(engine_.displayType)) << '\n';
    *out_ << "digitCount=" << std::to_string(engine_.digitCount) << '\n';
    cell("w", engine_.stack.w);
    cell("x", engine_.stack.x);
    cell("y", engine_.stack.y);
    cell("z", engine_.stack.z);
    cell("t", engine_.stack.t);
    for (std::size_t k = 0; k < engine::kRegisterCount; ++k) {
        char name[8];
        // Two digits keep the names equally wide, r07 beside r19.
        std::snprintf(name, sizeof name, "r%02zu", k);
        std::snprintf(buf, sizeof buf, "%.17g", engine_.registers[k]);
        text(name, buf);
    }
}

} // namespace corvex::cli
