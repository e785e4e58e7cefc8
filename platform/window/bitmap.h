// SPDX-License-Identifier: MIT
#pragma once

// Bitmaps of the program's resources and their scaled drawing.
//
// A window that follows its size draws each bitmap scaled by the ratio of
// its client area to a reference client area. Each ratio is a double; a
// scaled length is a whole number times that ratio, formed exactly and then
// truncated toward zero. The exact product matters: at a ratio of 276 / 230
// (the double nearest to 1.2, which lies just below it) 230 scales to 275,
// where the product rounded to a double would give 276.

#include <QImage>
#include <QSize>

#include <string_view>

class QPainter;

namespace corvex::window {

// The bitmap or icon of that name from the program's resources (resources.h);
// a null image when there is none or its XPM text cannot be read.
QImage LoadBitmap(std::string_view name);
QImage LoadIcon(std::string_view name);
QImage ImageFromXpm(const char* const* xpm);

struct ScaleFactors {
    double sx = 1.0;
    double sy = 1.0;
};

// client / reference in each direction, each rounded to a double.
ScaleFactors ScaleOf(QSize client, QSize reference);

// trunc(length x scale), the product taken exactly.
int ScaledLength(int length, double scale);

// Draws the top-left w x h pixels of `bitmap` at (x, y), stretched to
// ScaledLength(w, sx) x ScaledLength(h, sy) pixels, pixel for pixel (no
// smoothing). The position is not scaled.
void StretchBitmap(QPainter& painter, int x, int y, int w, int h, const QImage& bitmap,
                   ScaleFactors scale);

} // namespace corvex::window
