// SPDX-License-Identifier: MIT
#include "install/dialogs/gauge.h"

#include "install/dialogs/setup_templates.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_units.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvex::install {
namespace {

// Shared by all gauges; paintEvent swaps the two for the text, so the percentage contrasts with
// the ground on both sides of the split.
QColor g_fill = QColor(0, 0, 255);
QColor g_ground = QColor(255, 255, 255);

} // namespace

GaugeLayout LayoutGauge(std::uint16_t range, std::uint16_t position, QRect inner) {
    const std::uint32_t r = range == 0 ? 1u : range;
    const std::uint32_t p = position > r ? r : position;
    // A control smaller than its frame has a negative inner width, which would turn into a huge
    // number as unsigned.
    const std::uint32_t width = static_cast<std::uint32_t>(std::max(inner.width(), 0));
    GaugeLayout layout;
    // The 1 added is the inner rectangle's left edge, past the frame. Range 200, position 50 and
    // width 300 give 50 * 300 / 200 + 1 = 76, and 25 percent.
    layout.split = static_cast<int>(p * width / r + 1);
    layout.percent = p * 100 / r;
    layout.text = QString::asprintf("%3u%%", layout.percent);
    return layout;
}

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    // The control draws with the display's default font, the system font.
    setFont(window::QtFontFor({}, window::ScreenScale()));
    // Qt no longer clears the background, so paintEvent has to cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::SetRange(std::uint16_t range) {
    range_ = range;
    // Unlike update(), repaint() draws before returning, so the bar moves even while no event loop
    // runs.
    repaint();
    window::NotifyValueChanged(this);
}

void Gauge::SetPosition(std::uint16_t position) {
    position_ = position;
    repaint();
    window::NotifyValueChanged(this);
}

void Gauge::Step(std::uint16_t amount) {
    // 65530 plus 10 gives 4, so the bar falls back instead of staying full.
    position_ = static_cast<std::uint16_t>(position_ + amount);
    repaint();
    window::NotifyValueChanged(this);
}

int Gauge::PercentShown() const {
    return static_cast<int>(LayoutGauge(range_, position_, rect().adjusted(1, 1, -1, -1)).percent);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = rect();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the
    // reduction.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    // The inner rectangle, right and bottom exclusive as the frame leaves it.
    const QRect inner = client.adjusted(1, 1, -1, -1);
    const GaugeLayout layout = LayoutGauge(range_, position_, inner);

    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(layout.text);
    const int textHeight = metrics.height();
    // Centred by the inner rectangle's far edges, in 16-bit unsigned
    // arithmetic: a text wider than the bar starts far off to the right.
    const int innerRight = inner.x() + inner.width();
    const int innerBottom = inner.y() + inner.height();
    // With innerRight 301 and a text 31 wide, x is 135. With 31 and 40, -9 becomes 65527 and x
    // 32763, so the clipping leaves no text visible.
    const int x = static_cast<std::uint16_t>(innerRight - textWidth) / 2;
    const int y = static_cast<std::uint16_t>(innerBottom - textHeight) / 2;

    const int split = std::min(layout.split, innerRight);
    // QRect includes both corner points, hence the - 1. At position 0 the split equals the left
    // edge, which makes this rectangle empty.
    const QRect filled(QPoint(inner.x(), inner.y()), QPoint(split - 1, innerBottom - 1));
    const QRect rest(QPoint(split, inner.y()), QPoint(innerRight - 1, innerBottom - 1));
    // Both calls draw the whole text at the same place and the clip keeps one side, so a digit
    // across the split changes colour midway.
    auto part = [&](const QRect& area, const QColor& ground, const QColor& text) {
        if (area.isEmpty())
            return;
        painter.save();
        painter.setClipRect(area);
        painter.fillRect(area, ground);
        painter.setPen(text);
        painter.drawText(x, y + metrics.ascent(), layout.text);
        painter.restore();
    };
    part(filled, g_fill, g_ground);
    part(rest, g_ground, g_fill);
}

void RegisterGaugeClass(bool monochrome) {
    g_fill = monochrome ? QColor(0, 0, 0) : QColor(0, 0, 255);
    g_ground = QColor(255, 255, 255);
    window::RegisterControlClass(kGaugeClass, [](QWidget* parent, const window::ControlTemplate&) {
        return new Gauge(parent);
    });
}

QColor GaugeFillColor() {
    return g_fill;
}

QColor GaugeGroundColor() {
    return g_ground;
}

} // namespace corvex::install
