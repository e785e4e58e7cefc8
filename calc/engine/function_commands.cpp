// SPDX-License-Identifier: MIT
// Logarithms and their inverses, Y to the power W, the reciprocal, the
// factorial and pi, the square root and the square. Each guards its operand,
// with a message or by entering the Error state.
#include "calc/engine/engine.h"

#include <cmath>
#include <numbers>

namespace corvex::engine {
namespace {

// 10^W and Y^W are refused from this power of ten on (Y^W through
// log10(Y) * W), and e^W from this exponent on: beyond them the result would
// leave the displayable range.
constexpr long double kPowerLimit = 99;
constexpr double kExponentialLimit = 227.95592;

// The largest factorial operand (69! is about 1.711e98), and how far above a
// whole number an operand may lie and still count as that number.
constexpr double kFactorialLimit = 69;
constexpr double kIntegerTolerance = 1e-7;

constexpr std::string_view kNotPositive =
    CORVEX_TRANSLATABLE("Engine", "Number must be greater than 0.");

} // namespace

void CalcEngine::CommonLog() {
    Logarithm(true);
}

void CalcEngine::NaturalLog() {
    Logarithm(false);
}

void CalcEngine::Logarithm(bool common) {
    ReadEntry();
    if (!shift && stack.w <= 0.0L) {
        // The typed number stays in W without being pushed.
        host_->ShowMessage(kNotPositive,
                           common ? CORVEX_TRANSLATABLE("Engine", "Base 10 Logarithm Error")
                                  : CORVEX_TRANSLATABLE("Engine", "Natural Logarithm Error"),
                           MessageIcon::Exclamation);
        entry.open = false;
        return;
    }
    PushEntry();
    const double v = static_cast<double>(stack.w);
    if (!shift) {
        stack.w = common ? std::log10(v) : std::log(v);
    } else if (common) {
        // A W that is not a number is not refused here; the range rule is.
        if (stack.w >= kPowerLimit) {
            ToggleShift();
            SetError();
            return;
        }
        stack.w = std::pow(10.0, v);
        ToggleShift();
    } else {
        // Written so that a W that is not a number is refused too.
        if (!(stack.w < static_cast<long double>(kExponentialLimit))) {
            ToggleShift();
            SetError();
            return;
        }
        stack.w = std::exp(v);
        ToggleShift();
    }
    CompleteWithResult();
}

void CalcEngine::Power() {
    CommitEntry();
    const long double p =
        static_cast<long double>(std::log10(static_cast<double>(stack.y))) * stack.w;
    // A p that is not a number (a negative Y) is left to pow: a whole W gives
    // the signed power, any other W a not-a-number result.
    if (p >= kPowerLimit) {
        ToggleShift();
        SetError();
        return;
    }
    stack.w = std::pow(static_cast<double>(stack.y), static_cast<double>(stack.w));
    CompleteWithDrop();
    ToggleShift();
}

void CalcEngine::Reciprocal() {
    ReadEntry();
    if (stack.w == 0.0L || std::isnan(stack.w)) {
        SetError();
        return;
    }
    PushEntry();
    stack.w = 1 / stack.w;
    CompleteWithResult();
}

void CalcEngine::Factorial() {
    if (shift) {
        Pi();
        return;
    }
    if (entry.open) {
        stack.w = ParseEntry();
        if (stack.w > kFactorialLimit) {
            SetError();
            return;
        }
        LiftStack();
    }
    const double w = static_cast<double>(stack.w);
    if (std::floor(w) - stack.w < -static_cast<long double>(kIntegerTolerance)) {
        host_->ShowMessage(
            CORVEX_TRANSLATABLE("Engine", "Input must be integer.  Gamma function not supported."),
            CORVEX_TRANSLATABLE("Engine", "Factorial function"), MessageIcon::Stop);
        SetError();
        return;
    }
    const double magnitude = std::fabs(w);
    if (magnitude > kFactorialLimit) {
        SetError();
        return;
    }
    // The bound is the magnitude, so a negative whole number gives the
    // factorial of its magnitude.
    long double p = 1;
    for (int i = 1; i <= magnitude; ++i) {
        p *= i;
    }
    stack.w = p;
    CompleteWithResult();
}

void CalcEngine::Pi() {
    // A number being typed is dropped without being read.
    LiftStack();
    stack.w = std::numbers::pi;
    CompleteWithResult();
    ToggleShift();
}

void CalcEngine::SquareRoot() {
    ReadEntry();
    if (!shift && stack.w < 0.0L) {
        host_->ShowMessage(
            CORVEX_TRANSLATABLE("Engine", "Square root of negative number not allowed."),
            CORVEX_TRANSLATABLE("Engine", "ERROR"), MessageIcon::Exclamation);
        entry.open = false;
        return;
    }
    PushEntry();
    if (!shift) {
        stack.w = std::sqrt(static_cast<double>(stack.w));
    } else {
        stack.w = stack.w * stack.w;
        ToggleShift();
    }
    CompleteWithResult();
}

} // namespace corvex::engine
