// SPDX-License-Identifier: MIT
// CalcEngine: the calculator's platform-free core. One plain state record
// (stack, registers, entry line, prefixes, settings) and the one command entry
// point, Execute, that carries out every keypad command on it.
//
// Readers outside the engine (Stack Viewer, Copy) read the fields directly
// while the engine is idle. The writers outside the engine are the dialogs the
// host runs on the engine's behalf (Preferences: the settings and labels;
// exponent: W; Store: one register; Recall: W) and the paste command
// (PasteText).
#pragma once

#include "calc/display/format/display_type.h"
#include "calc/display/format/format_number.h"
#include "calc/engine/angle_mode.h"
#include "calc/engine/command_id.h"
#include "calc/engine/engine_host.h"
#include "calc/engine/entry_line.h"
#include "calc/engine/register_count.h"
#include "calc/engine/rpn_stack.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvex::engine {

// A mode label: at most 8 characters and a terminating zero.
inline constexpr std::size_t kLabelSize = 9;
using ModeLabel = std::array<char, kLabelSize>;

// Copies `text` into a mode label, cut to 8 characters.
void CopyLabel(ModeLabel& label, std::string_view text);

// Results beyond this magnitude (the double nearest 1e100, widened) and
// not-a-number results put the engine in its Error state.
inline constexpr long double kRangeLimit = static_cast<long double>(1e100);

class CalcEngine {
  public:
    // Sets the initial values: Fixed with 4 digits, registers 0, Degrees, no
    // entry and no prefix armed, the stack 0, empty mode labels, and the
    // formatted zero as the entry text. Makes no host call; the host must
    // outlive the engine.
    explicit CalcEngine(EngineHost& host);

    CalcEngine(const CalcEngine&) = delete;
    CalcEngine& operator=(const CalcEngine&) = delete;

    // Resets every field to the initial values and asks the host to show the
    // display text. Called once the host is ready to show it.
    void Start();

    // Carries out one command (the low 8 bits of a command id) and ends with
    // FinishCommand. Codes without a meaning run only FinishCommand.
    void Execute(std::uint8_t code);
    void Execute(CommandId id) { Execute(CommandCode(id)); }

    // The common end of every command: consumes the Shift prefix (unless the
    // code is Shift itself), applies the range rule to W, shows the display.
    void FinishCommand(std::uint8_t code);

    // Flips the Shift prefix and shows its new state.
    void ToggleShift();

    // T <- Z, Z <- Y, Y <- X, X <- W. W is unchanged; the old T is lost.
    void LiftStack();

    // X <- W, Y <- Z, Z <- T. T keeps its value.
    void DropStack();

    // The Error state: W <- 0, text "Error", negative and open cleared.
    void SetError();

    // The value of the entry text, widened to extended. Changes nothing.
    //
    // The text is read as a decimal number from its start: optional blanks,
    // an optional sign, digits with at most one point, an optional exponent;
    // reading stops at the first character that does not fit, and a text
    // without digits reads as 0. A typed number never carries a sign, and
    // `negative` negates it. A text that does carry its own sign (a formatted
    // value kept as the entry, or a pasted text) is read with that sign alone:
    // `negative` then only repeats what the text says and is not applied
    // again.
    long double ParseEntry() const;

    // Formats W (rounded to double) with digitCount and displayType into the
    // entry text and sets `negative` from the formatter.
    void FormatW();

    // The paste command, which does not pass through Execute: lifts the
    // stack, takes `clip` (cut to 16 characters) as the entry text, reads it
    // into W with the text's own sign (a `negative` left over from the value
    // shown before is not applied), formats W, shows the display and closes
    // the entry. No range rule; the Shift prefix stays as it was.
    void PasteText(std::string_view clip);

    // The record. Plain data; see the comment at the top of this file for who
    // may write which field.
    RpnStack stack;
    std::array<double, kRegisterCount> registers{};
    EntryLine entry;
    bool shift = false;
    bool hyp = false;
    AngleMode angleMode = AngleMode::Degrees;
    display::DisplayType displayType = display::DisplayType::Fixed;
    std::int16_t digitCount = 4;
    ModeLabel angleLabel{};
    ModeLabel typeLabel{};

  private:
    // The command table names the handlers below, and HandlerFor reads it.
    friend struct CommandTable;
    using Handler = void (CalcEngine::*)();
    static Handler HandlerFor(std::uint8_t code);

    void Reset();

    // Steps shared by the commands.
    void ReadEntry();
    void PushEntry();
    void CommitEntry();
    void CompleteWithResult();
    void CompleteWithDrop();
    void SetEntryText(std::string_view text);

    // Entry line.
    void TypeCharacter(char c);
    void Backspace();

    // Stack and settings commands.
    void Enter();
    void Add();
    void Subtract();
    void Multiply();
    void Divide();
    void Percent();
    void ChangeSign();
    void ClearX();
    void SwapXY();
    void ShiftKey();
    void Exponent();
    void Preferences();
    void Store();
    void Recall();
    void About();

    // Trigonometric and angle commands.
    void Sine();
    void Cosine();
    void Tangent();
    void Trig(double (*f)(double), double (*fh)(double), double (*g)(double));
    void ToRadians();
    void ToHours();

    // Logarithms, powers and other functions.
    void CommonLog();
    void NaturalLog();
    void Logarithm(bool common);
    void Power();
    void Reciprocal();
    void Factorial();
    void Pi();
    void SquareRoot();

    EngineHost* host_;
};

} // namespace corvex::engine
