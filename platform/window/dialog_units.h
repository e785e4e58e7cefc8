// SPDX-License-Identifier: MIT
#pragma once

// Dialog units and their pixels.
//
// A dialog's coordinates are given in dialog units: a horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an
// eighth of its character height. The classic dialog fonts keep their classic
// metrics at 96 dots per inch, so templates keep the exact pixel sizes they
// were drawn for: the system font is 8 x 16 pixels (2 pixels per unit both
// ways), "Helv" 8 points 6 x 13. A font without classic metrics is measured.
// Everything is then multiplied by the screen scale, so that a dialog grows
// with the screen's resolution.
//
// Qt may scale a window once more by the screen's device pixel ratio. A
// program whose drawing rules are stated in screen pixels calls
// KeepPixelsExact() before it creates its QApplication: Qt's own scaling is
// then off and the screen's resolution reaches this layer as its logical
// DPI instead, so one pixel here is one pixel on the screen.

#include "platform/window/dialog_template.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <optional>

namespace corvex::window {

// Average character width and height of a dialog font, in pixels, after the
// screen scale; pixel values are these times units / 4 and units / 8.
struct DialogUnits {
    double baseX = 8.0;
    double baseY = 16.0;

    // Rounded to the nearest pixel, halves away from zero.
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(const DuRect& r) const;
    QSize Size(const DuRect& r) const;
};

// The scale of the screen against 96 dots per inch: the value set by
// SetScreenScaleOverride, else the environment variable CORVEX_SCALE (a
// positive number), else the primary screen's logical DPI / 96.
double ScreenScale();
// For tests and for showing a program at another scale; nullopt restores the
// screen's own value.
void SetScreenScaleOverride(std::optional<double> scale);

// Turns Qt's device-pixel scaling off unless the environment decides
// (QT_ENABLE_HIGHDPI_SCALING already set). Only before the QApplication.
void KeepPixelsExact();

// The units of `font` at `scale`.
DialogUnits DialogUnitsFor(const DialogFont& font, double scale);

// The Qt font that draws the texts of a dialog with this font at `scale`.
QFont QtFontFor(const DialogFont& font, double scale);

// The primary screen's size in pixels, and whether it shows only two colours.
QSize ScreenSize();
bool ScreenIsMonochrome();

} // namespace corvex::window
