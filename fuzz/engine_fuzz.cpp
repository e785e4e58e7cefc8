// SPDX-License-Identifier: MIT
// The engine over any sequence of keypad commands, dialog answers and pasted
// texts, its dialogs answered through the real forms (as corvex-cli answers
// them). After every step the display text is terminated within its array and
// at most 17 characters long, "Error" goes with W = 0, and no text shows a
// not-a-number.
//
// Input, step by step: 0xFD sets the answer of the dialogs that follow
// (cancel flag, register, angle and type buttons as offsets from the first
// radio id, then the exponent and digit texts); 0xFE pastes the text that
// follows it; 0xFF copies; any other byte is a command code.

#include "calc/cli/cli_host.h"
#include "calc/shell/rules/clipboard_rules.h"
#include "fuzz/fuzz_support.h"

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>

namespace {

void CheckDisplay(const corvex::engine::CalcEngine& engine) {
    const auto& text = engine.entry.text;
    const std::size_t length = ::strnlen(text.data(), text.size());
    FUZZ_CHECK(length < text.size());
    FUZZ_CHECK(length <= 17);
    const std::string_view shown(text.data(), length);
    if (shown == "Error") {
        FUZZ_CHECK(engine.stack.w == 0.0L);
    }
    std::string lower(shown);
    for (char& c : lower) {
        c = static_cast<char>(c | 0x20);
    }
    FUZZ_CHECK(lower.find("nan") == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvex::fuzz::ByteReader in(data, size);
    // Message lines are written out to nowhere.
    static const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    corvex::cli::Output messages(nowhere);
    corvex::cli::CliHost host(messages);
    corvex::engine::CalcEngine engine(host);
    host.Attach(engine);
    engine.Start();
    CheckDisplay(engine);
    for (int steps = 0; !in.empty() && steps < 4096; ++steps) {
        const std::uint8_t op = in.Byte();
        if (op < 0xFD) {
            engine.Execute(op);
        } else if (op == 0xFD) {
            corvex::cli::DialogAnswer answer;
            const std::uint8_t flags = in.Byte();
            answer.cancel = (flags & 1) != 0;
            answer.registerNumber = in.Byte() % 24 - 2;
            const std::uint8_t angle = in.Byte();
            const std::uint8_t type = in.Byte();
            if (flags & 2) {
                answer.angleButton = 351 + angle % 8 - 1;
            }
            if (flags & 4) {
                answer.typeButton = 351 + type % 8 - 1;
            }
            if (flags & 8) {
                answer.exponentText = in.Text(8);
            }
            if (flags & 16) {
                answer.digitText = in.Text(8);
            }
            host.SetAnswer(std::move(answer));
        } else if (op == 0xFE) {
            // Any text: the clipboard may change between the enabling test
            // and the choice of the item.
            const std::string clip = in.Text(40);
            corvex::shell::PasteAvailable(clip);
            corvex::shell::Paste(engine, clip);
        } else {
            corvex::shell::CopyText(engine);
        }
        CheckDisplay(engine);
    }
    return 0;
}
