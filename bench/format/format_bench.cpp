// SPDX-License-Identifier: MIT
// FormatNumber, the call the engine makes at the end of every command to
// fill the display (and the Stack Viewer for each row), over values of every
// magnitude in both display types, beside one plain "%0.10f" conversion of
// the same values: the formatter is meant to cost at most twice that single
// conversion.
#include "calc/display/format/format_number.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Values of decimal exponents lowExp to highExp, both signs, with a share of
// the shapes a calculator shows most: small whole numbers and short decimals.
std::vector<double> MakeValues(int lowExp, int highExp) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::vector<double> v;
    for (int e = lowExp; e <= highExp; ++e) {
        for (int i = 0; i < 8; ++i) {
            const double x = mantissa(rng) * std::pow(10.0, e);
            v.push_back(i % 2 ? -x : x);
        }
    }
    for (int i = 0; i < 200; ++i) {
        v.push_back(static_cast<double>(rng() % 1000));
        v.push_back(static_cast<double>(rng() % 100000) / 100.0);
    }
    std::shuffle(v.begin(), v.end(), rng);
    return v;
}

// Every magnitude the calculator can hold in its display range, 1e-12 to 1e100.
const std::vector<double> kAll = MakeValues(-12, 100);
// Only magnitudes below 1e9, where "%0.10f" writes its shortest texts.
const std::vector<double> kShort = MakeValues(-12, 8);

void BM_FormatNumber(benchmark::State& state, const std::vector<double>* set,
                     corvex::display::DisplayType type) {
    const auto& values = *set;
    const auto digits = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        for (double x : values) {
            benchmark::DoNotOptimize(corvex::display::FormatNumber(x, digits, type));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_Snprintf10f(benchmark::State& state, const std::vector<double>* set) {
    const auto& values = *set;
    char buf[512];
    for (auto _ : state) {
        for (double x : values) {
            benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%0.10f", x));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK_CAPTURE(BM_Snprintf10f, All, &kAll);
BENCHMARK_CAPTURE(BM_FormatNumber, AllFixed, &kAll, corvex::display::DisplayType::Fixed)
    ->Arg(4)
    ->Arg(9);
BENCHMARK_CAPTURE(BM_FormatNumber, AllSci, &kAll, corvex::display::DisplayType::Sci)
    ->Arg(4)
    ->Arg(9);
BENCHMARK_CAPTURE(BM_Snprintf10f, Short, &kShort);
BENCHMARK_CAPTURE(BM_FormatNumber, ShortFixed, &kShort, corvex::display::DisplayType::Fixed)
    ->Arg(4)
    ->Arg(9);
BENCHMARK_CAPTURE(BM_FormatNumber, ShortSci, &kShort, corvex::display::DisplayType::Sci)
    ->Arg(4)
    ->Arg(9);

} // namespace

BENCHMARK_MAIN();
