// SPDX-License-Identifier: MIT
// The classic focus mark: a dotted rectangle of alternate pixels, inverted
// against what lies under it, so that it reads on any face or ground. Push
// buttons of the window layer draw it inside their face when they hold the
// focus; a dialog's owner-drawn buttons draw it themselves.
#pragma once

class QPainter;
class QRect;

namespace corvex::window {

// Starts at the top-left corner of `r`; drawn twice it leaves no trace.
void DrawFocusRect(QPainter& painter, const QRect& r);

// How far inside a push button's edge its focus mark lies, in pixels.
inline constexpr int kButtonFocusInset = 3;

} // namespace corvex::window
