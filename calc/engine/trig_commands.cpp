// SPDX-License-Identifier: MIT
// Sine, cosine and tangent with their inverse and hyperbolic forms, and the
// two conversion commands (degrees and radians, H.MS and decimal hours),
// which ignore the angle mode.
#include "calc/engine/angle_conversions.h"
#include "calc/engine/engine.h"

#include <cmath>

namespace corvex::engine {
namespace {

// The inverse functions accept only operands strictly between these bounds;
// the inverse tangent is guarded the same way.
constexpr double kInverseLow = -1.000000001;
constexpr double kInverseHigh = 1.000000001;

constexpr std::string_view kTrigCaption = CORVEX_TRANSLATABLE("Engine", "Trig Error");

double AngleFromW(long double w, AngleMode mode) {
    const double v = static_cast<double>(w);
    switch (mode) {
    case AngleMode::Radians:
        return v;
    case AngleMode::HMS:
        return HmsToRad(v);
    case AngleMode::Degrees:
        break;
    }
    return DegToRad(v);
}

double AngleToW(double radians, AngleMode mode) {
    switch (mode) {
    case AngleMode::Radians:
        return radians;
    case AngleMode::HMS:
        return HoursToHms(RadToDeg(radians));
    case AngleMode::Degrees:
        break;
    }
    return RadToDeg(radians);
}

double Sin(double v) {
    return std::sin(v);
}
double Cos(double v) {
    return std::cos(v);
}
double Tan(double v) {
    return std::tan(v);
}
double Sinh(double v) {
    return std::sinh(v);
}
double Cosh(double v) {
    return std::cosh(v);
}
double Tanh(double v) {
    return std::tanh(v);
}
double Asin(double v) {
    return std::asin(v);
}
double Acos(double v) {
    return std::acos(v);
}
double Atan(double v) {
    return std::atan(v);
}

} // namespace

void CalcEngine::Sine() {
    Trig(Sin, Sinh, Asin);
}

void CalcEngine::Cosine() {
    Trig(Cos, Cosh, Acos);
}

void CalcEngine::Tangent() {
    Trig(Tan, Tanh, Atan);
}

void CalcEngine::Trig(double (*f)(double), double (*fh)(double), double (*g)(double)) {
    // The HYP field is blanked whatever follows; `hyp` itself is cleared only
    // when a function completes, so after a refusal it stays armed unseen.
    host_->SetHypIndicator(false);
    CommitEntry();
    if (!shift) {
        const double v = AngleFromW(stack.w, angleMode);
        stack.w = hyp ? fh(v) : f(v);
    } else {
        if (hyp) {
            host_->ShowMessage(
                CORVEX_TRANSLATABLE("Engine", "Inverse not supported for hyperbolic functions."),
                kTrigCaption, MessageIcon::Stop);
            entry.open = false;
            return;
        }
        // A W that is not a number fails both comparisons and is refused.
        if (!(stack.w > kInverseLow && stack.w < kInverseHigh)) {
            host_->ShowMessage(CORVEX_TRANSLATABLE("Engine", "Value must be between -1 and 1"),
                               kTrigCaption, MessageIcon::Stop);
            entry.open = false;
            return;
        }
        stack.w = AngleToW(g(static_cast<double>(stack.w)), angleMode);
        ToggleShift();
    }
    CompleteWithResult();
    hyp = false;
}

void CalcEngine::ToRadians() {
    CommitEntry();
    if (!shift) {
        stack.w = DegToRad(static_cast<double>(stack.w));
    } else {
        stack.w = RadToDeg(static_cast<double>(stack.w));
        ToggleShift();
    }
    CompleteWithResult();
}

void CalcEngine::ToHours() {
    CommitEntry();
    if (!shift) {
        stack.w = HmsToHours(static_cast<double>(stack.w));
    } else {
        stack.w = HoursToHms(static_cast<double>(stack.w));
        ToggleShift();
    }
    CompleteWithResult();
}

} // namespace corvex::engine
