// SPDX-License-Identifier: MIT
// CalcEngine::Execute, the call the keypad window and corvex-cli make for
// every key, over sequences of keys as a user presses them: typing, stack
// work, arithmetic and the function families, each command ending with
// formatting and the host's display call. The host does nothing, so the
// figures are the engine's own cost per key.
#include "calc/engine/command_table.h"
#include "calc/engine/engine.h"
#include "calc/engine/tests/quiet_host.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using corvex::engine::CommandCode;
using corvex::engine::CommandId;

// Turns "12.5 enter 3 *" into command codes.
std::vector<std::uint8_t> Keys(std::string_view script) {
    std::vector<std::uint8_t> keys;
    const std::vector<corvex::engine::CommandId> ids = corvex::engine::KeySequence(script).value();
    for (const corvex::engine::CommandId id : ids)
        keys.push_back(corvex::engine::CommandCode(id));
    return keys;
}

// A session: numbers typed and pushed, arithmetic on them, corrections, the
// functions of every family with and without Shift, and a few refusals.
const std::vector<std::uint8_t> kMix =
    Keys("12.5 enter 3 * 7 + 2 / 0.75 - 19.99 enter 16 % "
         "45 sin 30 cos shift swap 1 tan 0.5 shift sin 2 shift tan "
         "100 log 2 shift log 10 ln 1 shift ln 2 enter 10 shift % "
         "5 x! shift x! 3.14159 bksp bksp 9 chs swap 1/x 2 sqrt shift sqrt "
         "1.3 hr 1.5 shift hr 180 rd shift rd sto clx 123456789012345678 enter "
         "0 / 4 chs sqrt 0 log 5.5 x!");

// Only typing and pushing, the commonest keys.
const std::vector<std::uint8_t> kTyping =
    Keys("12.5 enter 3 enter 0.0625 enter 1234567 enter 42 bksp 7 enter 3.14159265 enter");

// Only function keys on a value already in W.
const std::vector<std::uint8_t> kFunctions =
    Keys("0.5 sin cos tan shift sin shift cos shift tan log shift log ln shift ln sqrt shift sqrt "
         "1/x rd shift rd hr shift hr chs chs");

void BM_Execute(benchmark::State& state, const std::vector<std::uint8_t>* keys) {
    corvex::testing_support::QuietHost host;
    corvex::engine::CalcEngine engine(host);
    for (auto _ : state) {
        for (std::uint8_t code : *keys) {
            engine.Execute(code);
        }
        benchmark::DoNotOptimize(engine.stack.w);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys->size()));
}

BENCHMARK_CAPTURE(BM_Execute, mix, &kMix);
BENCHMARK_CAPTURE(BM_Execute, typing, &kTyping);
BENCHMARK_CAPTURE(BM_Execute, functions, &kFunctions);

} // namespace

BENCHMARK_MAIN();
