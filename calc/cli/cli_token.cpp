// SPDX-License-Identifier: MIT
#include "calc/cli/cli_token.h"

#include "calc/cli/quote.h"
#include "calc/display/forms/prefs_form.h"
#include "calc/engine/command_id.h"
#include "calc/engine/command_table.h"
#include "platform/dos/ascii.h"

#include <algorithm>

namespace corvex::cli {
namespace {

// Turns one token into a Step, which holds command codes plus the answer for a dialog they may
// open, or into an error text. Two copies of the token are cut side by side: the lowered one is
// matched against names and words, and the original supplies error messages and text that must
// keep its case. ParseToken picks the form of the token, the engine's command table resolves
// names, and ParsePrefs fills in the preferences answer from the word tables. No engine object is
// involved, so a token can be checked without being run.
struct Word {
    std::string_view word;
    int button;
};
constexpr Word kAngleWords[] = {
    {"deg", resources::kPrefsDegreesId},
    {"rad", resources::kPrefsRadiansId},
    {"hms", resources::kPrefsHmsId},
};
constexpr Word kTypeWords[] = {
    {"fixed", resources::kPrefsFixedId},
    {"sci", resources::kPrefsSciId},
};

// Changes characters in place and keeps the length, so an offset found in the lowered copy also
// fits the original; ParseToken and ParsePrefs both depend on that.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = dos::LowerCase(c);
    }
    return out;
}

// An empty string gives false, which is how "#" and "sto:" with nothing after them come to be
// refused.
bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A string of decimal digits whose value is at most `max`.
std::optional<int> SmallNumber(std::string_view s, int max) {
    if (!AllDigits(s)) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value at or below max before the next multiplication, so
        // a long run of digits cannot overflow: with max 255, "3000" stops at 300. Leading zeros
        // pass at any length, so callers limit the length themselves.
        if (value > max) {
            return std::nullopt;
        }
    }
    return value;
}

TokenResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The match is exact, so the word must already be lowered.
std::optional<int> LookUp(const Word* begin, const Word* end, std::string_view word) {
    for (const Word* w = begin; w != end; ++w) {
        if (w->word == word) {
            return w->button;
        }
    }
    return std::nullopt;
}

// "A,T,D" after "prefs:". A part left out keeps what the dialog starts
// with; a digit part present but empty empties the field.
std::optional<std::string> ParsePrefs(std::string_view original, std::string_view lower,
                                      DialogAnswer& answer) {
    std::vector<std::string_view> parts;
    std::vector<std::string_view> originalParts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = lower.find(',', start);
        // For the last part comma is npos, and substr cuts the oversized count down to what
        // remains. "rad,,6" gives "rad", "" and "6"; an empty answer still gives one empty part,
        // so parts[0] always exists.
        parts.push_back(lower.substr(start, comma - start));
        originalParts.push_back(original.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (parts.size() > 3) {
        return "too many parts (angle,type,digits)";
    }
    if (!parts[0].empty()) {
        answer.angleButton = LookUp(std::begin(kAngleWords), std::end(kAngleWords), parts[0]);
        if (!answer.angleButton) {
            return "unknown angle " + Quoted(originalParts[0]) + " (deg, rad or hms)";
        }
    }
    if (parts.size() > 1 && !parts[1].empty()) {
        answer.typeButton = LookUp(std::begin(kTypeWords), std::end(kTypeWords), parts[1]);
        if (!answer.typeButton) {
            return "unknown display type " + Quoted(originalParts[1]) + " (fixed or sci)";
        }
    }
    // The presence of the part counts, not its content: "deg,fixed," sets digitText to an empty
    // string, while "deg,fixed" leaves it unset. The text is not checked here; it goes to the form
    // as typed.
    if (parts.size() > 2) {
        answer.digitText = std::string(originalParts[2]);
    }
    return std::nullopt;
}

} // namespace

// The order of the tests decides what a token means: digits and points first, then "#", then the
// clipboard words, and only then the command table. A result carries either a step or an error,
// and a step begun before a failure is dropped with it.
TokenResult ParseToken(std::string_view token) {
    const std::string lower = Lower(token);
    Step step;
    step.token = std::string(token);

    // A run of digits and points types each character in turn.
    if (!lower.empty() && std::all_of(lower.begin(), lower.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        // The character's own code serves as the command code, with no table lookup. The number's
        // shape is not checked, so "1.2.3" becomes five keys.
        for (char c : lower) {
            step.codes.push_back(static_cast<std::uint8_t>(c));
        }
        return {std::move(step), {}};
    }

    if (lower.starts_with('#')) {
        const auto code = SmallNumber(std::string_view(lower).substr(1), 255);
        // The length limit counts the "#", leaving room for three digits: "#0255" is refused
        // although its value is 255.
        if (!code || lower.size() > 4) {
            return Fail("raw command code in " + Quoted(token) + " must be #0 to #255");
        }
        step.codes.push_back(static_cast<std::uint8_t>(*code));
        return {std::move(step), {}};
    }

    // Only the first colon separates name from answer, so "paste:a:b" pastes "a:b". Without a
    // colon, npos makes the name the whole token.
    const std::size_t colon = lower.find(':');
    const std::string_view name = std::string_view(lower).substr(0, colon);

    // The clipboard items. The pasted text is taken as given, not lowered.
    if (name == "copy") {
        if (colon != std::string::npos) {
            return Fail("token 'copy' takes no answer, in " + Quoted(token));
        }
        step.action = Step::Action::Copy;
        return {std::move(step), {}};
    }
    if (name == "paste") {
        if (colon == std::string::npos) {
            return Fail("token 'paste' needs the clipboard's text: paste:TEXT");
        }
        step.action = Step::Action::Paste;
        step.clipText = std::string(token.substr(colon + 1));
        return {std::move(step), {}};
    }
    const std::optional<engine::CommandId> named = engine::CommandByName(name);
    if (!named) {
        return Fail("unknown token " + Quoted(token) + " (corvex-cli --help lists them)");
    }
    step.codes.push_back(engine::CommandCode(*named));
    if (colon == std::string::npos) {
        return {std::move(step), {}};
    }

    const std::string_view answer = std::string_view(lower).substr(colon + 1);
    const std::string_view originalAnswer = token.substr(colon + 1);
    // Tested on the lowered copy, so "CANCEL" works too. For eex this means the word cancel cannot
    // be entered as exponent text.
    const bool isCancel = answer == "cancel";
    switch (*named) {
    case engine::CommandId::Exponent:
        step.answer.cancel = isCancel;
        if (!isCancel) {
            step.answer.exponentText = std::string(originalAnswer);
        }
        break;
    case engine::CommandId::Store:
    case engine::CommandId::Recall:
        step.answer.cancel = isCancel;
        if (!isCancel) {
            const auto k = SmallNumber(answer, 19);
            // "7" and "07" pass; "007" fails on length and "20" on value.
            if (!k || answer.size() > 2) {
                return Fail("register " + Quoted(originalAnswer) + " in " + Quoted(token) +
                            " must be 0 to 19 (7 or 07)");
            }
            step.answer.registerNumber = *k;
        }
        break;
    case engine::CommandId::Prefs:
        step.answer.cancel = isCancel;
        if (!isCancel) {
            // The sense is reversed here: a returned value is the error text, and nullopt means
            // the answer was read.
            if (auto error = ParsePrefs(originalAnswer, answer, step.answer)) {
                return Fail(*error + " in " + Quoted(token));
            }
        }
        break;
    // Reached only when a colon was present, so even an empty answer, as in "enter:", is refused
    // for a command without a dialog.
    default:
        return Fail("token " + Quoted(std::string_view(token).substr(0, colon)) +
                    " opens no dialog and takes no answer, in " + Quoted(token));
    }
    return {std::move(step), {}};
}

// The command lines come from the engine's table and follow changes to it; the text around them is
// fixed and has to be kept in step with ParseToken by hand.
std::string TokenHelp() {
    std::string help = R"(Tokens (case-insensitive):
  0 to 9, .        digit and point keys; a token of digits and points types
                   each character in turn (12.5 is four keys)
)";
    // One line a command: its names in the first column, then its help.
    constexpr std::size_t kColumn = 19;
    for (const engine::CalcCommand& c : engine::CalcCommands()) {
        if (c.name.empty()) {
            continue;
        }
        std::string names = "  " + std::string(c.name);
        if (!c.alias.empty()) {
            names += ", " + std::string(c.alias);
        }
        // Pads to column 19, or two blanks past a longer list of names, so the help never touches
        // them: 5 characters grow to 19, 18 grow to 20.
        names.resize(std::max(kColumn, names.size() + 2), ' ');
        help += names + std::string(c.help) + '\n';
    }
    help += R"(  copy             print "clipboard: TEXT", the text Copy puts on the clipboard
                   (the display text)
  paste:TEXT       Paste as if the clipboard held TEXT (letter case and blanks
                   kept; cut to 16 characters when pasted); when Paste would be
                   grayed (TEXT does not read as a number other than zero, or
                   is longer than 31 bytes) print "paste: unavailable" and
                   change nothing
  #N               the raw command code N (0 to 255)
Dialogs, answered on the token:
  eex              OK on the exponent field as it starts ("2")
  eex:T            put the text T into the exponent field, then OK
  sto, rcl         register 00, then OK
  sto:K, rcl:K     register K (0 to 19, 7 or 07), then OK
  prefs            OK at once (Degrees, Fixed, 4 digits)
  prefs:A,T,D      click angle A (deg, rad, hms), then type T (fixed, sci), then
                   set the digit field to D, then OK; a part left out keeps what
                   the dialog starts with; an empty D empties the field
  eex:cancel, sto:cancel, rcl:cancel, prefs:cancel
                   Cancel
  A refused close check prints its message, and the dialog is then cancelled.
)";
    return help;
}

} // namespace corvex::cli
