// SPDX-License-Identifier: MIT
#pragma once

// gauge: the progress dialog's bar, a control class of its own ("PRO").
//
// The control keeps two unsigned 16-bit words, the range and the position
// (100 and 0 when made). It paints a black frame and, inside it, the filled
// part up to the split and the rest after it, with the percentage centred
// over both as "%3d%%": white on blue over the filled part, blue on white
// over the rest (black for blue on a two-colour display), one text cut at
// the bar's edge. A range of 0 counts as 1; a position beyond the range paints
// a full bar and 100%.

#include "platform/window/accessible_controls.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace corvex::install {

// What a gauge of that inner rectangle shows for a range and a position.
struct GaugeLayout {
    int split = 0; // x of the first pixel after the filled part
    QString text;  // "%3d%%"
    unsigned percent = 0;
};
// The inner rectangle is the control's client rectangle less its frame.
GaugeLayout LayoutGauge(std::uint16_t range, std::uint16_t position, QRect inner);

// Assistive technology reads it as a progress bar with the percentage shown.
class Gauge : public QWidget, public window::RangeValue {
  public:
    explicit Gauge(QWidget* parent);

    int PercentShown() const override;

    std::uint16_t Range() const { return range_; }
    std::uint16_t Position() const { return position_; }
    // Each repaints the gauge at once.
    void SetRange(std::uint16_t range);
    void SetPosition(std::uint16_t position);
    // position + amount, wrapping as a 16-bit word does.
    void Step(std::uint16_t amount);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::uint16_t range_ = 100;
    std::uint16_t position_ = 0;
};

// Registers the control class "PRO" with the window layer and sets the
// colours: blue and white, or black and white when monochrome.
void RegisterGaugeClass(bool monochrome);

// The colours of the filled part (and of the text over the rest) and of the
// rest (and of the text over the filled part).
QColor GaugeFillColor();
QColor GaugeGroundColor();

} // namespace corvex::install
