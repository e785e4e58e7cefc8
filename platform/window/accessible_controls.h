// SPDX-License-Identifier: MIT
#pragma once

// How assistive technology (a screen reader, over AT-SPI) reads the layer's
// controls and acts on them: automatic radio buttons are radio buttons whose
// Toggle and Press are a click, statics give their shown text as their name
// and through the text interface, a control that shows an amount in a range
// is a progress bar with its value, message boxes are alerts, a menu's
// command items are chosen by their Press once it has been answered, and a
// control that is only drawn (kDecoration) is a nameless filler, where a
// screen reader does not stop.

#include <QString>

class QWidget;

namespace corvex::window {

// A control that shows an amount within a range (the setup program's
// gauge): assistive technology reads it as a progress bar whose value is
// the percentage it shows.
class RangeValue {
  public:
    virtual ~RangeValue() = default;
    // 0 to 100, as shown.
    virtual int PercentShown() const = 0;
};

// Tells assistive technology that a RangeValue control shows a new value.
void NotifyValueChanged(QWidget* control);

// Tells assistive technology that a static shows a new text, which is its
// name too: its name and its text changed.
void NotifyStaticTextChanged(QWidget* label, const QString& before);

// The property that marks a menu's command items (their Press is answered
// before the command runs).
inline constexpr const char* kCommandItem = "corvexCommandItem";

// The property that marks a control that is only part of the drawing (an
// empty, disabled edit with no label, such as the frame behind the setup
// program's gauge): set when the control is made, before its accessible
// interface can be asked for, and kept for its life.
inline constexpr const char* kDecoration = "corvexDecoration";

// Puts the layer's accessible interfaces in place, once per program; the
// dialog builder and the message boxes call it before they make widgets.
void InstallAccessibleControls();

} // namespace corvex::window
