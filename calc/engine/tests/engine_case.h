// SPDX-License-Identifier: MIT
// One row of a table of engine cases: a key sequence pressed on a fresh
// calculator and what it must leave behind. Fields left empty are not checked,
// except `messages`, which must list every message box shown (none if empty).
#pragma once

#include "calc/engine/tests/recording_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::engine::testing {

// An expected cell value: exact unless a relative tolerance is given.
struct Value {
    long double value;
    long double relative = 0;
    Value(long double v, long double rel = 0) : value(v), relative(rel) {}
};

inline Value Near(long double v, long double relative = 1e-15L) {
    return Value(v, relative);
}

struct Case {
    std::string_view keys{};
    std::optional<std::string_view> text{};
    std::optional<Value> w{}, x{}, y{}, z{}, t{};
    std::optional<bool> open{}, shift{}, hyp{};
    std::vector<std::string> messages{};
};

// Checks the state left by the case's keys against the expectation.
void ExpectState(const Calculator& calc, const Case& c);

// Presses the case's keys on a fresh calculator and checks the result.
void RunCase(const Case& c);

} // namespace corvex::engine::testing
