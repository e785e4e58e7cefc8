// SPDX-License-Identifier: MIT
#include "calc/engine/angle_conversions.h"

#include <cmath>

namespace corvex::engine {
namespace {

// Added before each floor, so that a value a hair below a whole number (as
// most decimal H.MS values are once held in binary) counts as that number.
constexpr double kRoundingGuard = 1e-10;

// floor of x + 1e-10, the sum rounded to double before the floor.
long double GuardedFloor(long double x) {
    const double sum = static_cast<double>(x + static_cast<long double>(kRoundingGuard));
    return std::floor(sum);
}

} // namespace

double DegToRad(double degrees) {
    return static_cast<double>(static_cast<long double>(degrees) * kDegreeFactor);
}

double RadToDeg(double radians) {
    return static_cast<double>(static_cast<long double>(radians) / kDegreeFactor);
}

double HmsToHours(double hms) {
    const long double h = hms;
    const long double a = GuardedFloor(h);
    const long double b = (h - a) * 100;
    const long double c = GuardedFloor(b);
    return static_cast<double>((a + c / 60) + ((b - c) * 100) / 3600);
}

double HoursToHms(double hours) {
    const long double d = hours;
    const long double a = GuardedFloor(d);
    const long double m = (d - a) * 10000;
    const long double q = (m * static_cast<long double>(0.6)) / 100; // minutes
    const long double c = GuardedFloor(q);
    const long double s = (q - c) * 60; // seconds
    return static_cast<double>((c / 100 + a) + s / 10000);
}

double HmsToRad(double hms) {
    return static_cast<double>(static_cast<long double>(HmsToHours(hms)) * kDegreeFactor);
}

} // namespace corvex::engine
