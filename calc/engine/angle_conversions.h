// SPDX-License-Identifier: MIT
// Conversions between degrees, radians, H.MS and decimal hours, shared by the
// trigonometric commands and the two conversion commands.
//
// H.MS is hours.minutes seconds (or degrees.minutes seconds): 2.3015 is 2
// hours, 30 minutes and 15 seconds. Each conversion takes and returns a
// double; intermediate values are extended where noted in the source.
#pragma once

namespace corvex::engine {

// The degree factor is the nine-digit decimal 0.017453293, not pi/180, so a
// round trip through radians is not exact and 180 degrees is 3.14159274.
inline constexpr double kDegreeFactor = 0.017453293;

double DegToRad(double degrees);
double RadToDeg(double radians);
double HmsToHours(double hms);
double HoursToHms(double hours);
double HmsToRad(double hms);

} // namespace corvex::engine
