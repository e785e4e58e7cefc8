// SPDX-License-Identifier: MIT
#pragma once

// The room a control's text takes, as the layer measures it when it widens a
// dialog for its translated texts, and the switch that turns the widening
// off (for tests that look at templates as drawn).
//
// A template fixes every control's size for its English texts. When a
// translated text would not fit its control (German runs about a third
// longer), the dialog is widened as a whole: every horizontal coordinate
// and width, the client area's too, grows by the one factor that lets the
// widest-needing text fit, so the layout keeps its proportions and no two
// controls come to overlap. Dialogs whose texts are all as written keep the
// template's sizes to the pixel, and texts a program sets later are its own
// business.

class QWidget;

namespace corvex::window {

// The pixels across that a control the layer made needs to show its text
// whole on one line: a static's widest line, a push button's text with its
// margins and frame, a radio button's mark and text, a group box's title in
// its frame. 0 for controls whose text is not measured this way (edits,
// owner-drawn faces, icons, registered classes, word-wrapping statics).
int TextWidthNeeded(const QWidget* control);

// Whether a word-wrapping static shows its whole text when `width` pixels
// wide at its height: no word wider than that, no line below its bottom.
bool WrappedTextFits(const QWidget* control, int width);

// Whether `control` shows its whole text at its present size, by the two
// measures above; a one-line static showing its template's own text may be
// drawn narrowed to fit (StaticText). Controls whose text is not measured
// always fit.
bool TextFits(const QWidget* control);

// Whether the layer gave `control` a translation of its template's text.
bool IsTranslated(const QWidget* control);

// Whether the layer widens dialogs for translated texts (on by default).
void SetTextWidening(bool on);
bool TextWidening();

} // namespace corvex::window
