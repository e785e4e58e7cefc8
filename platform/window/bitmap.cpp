// SPDX-License-Identifier: MIT
#include "platform/window/bitmap.h"

#include "platform/window/resources.h"

#include <QPainter>

#include <cmath>

namespace corvex::window {

// Turns named XPM resources into images and draws them stretched to a window's scale. A null image
// stands for a missing picture: null data or an unknown name yields one, and drawing it does
// nothing. The scale factors come from comparing a client size with a reference size.
QImage ImageFromXpm(const char* const* xpm) {
    if (!xpm)
        return {};
    return QImage(xpm);
}

QImage LoadBitmap(std::string_view name) {
    const BitmapResource* r = FindBitmap(name);
    return r ? ImageFromXpm(r->xpm) : QImage();
}

QImage LoadIcon(std::string_view name) {
    const BitmapResource* r = FindIcon(name);
    return r ? ImageFromXpm(r->xpm) : QImage();
}

// Neither side of reference may be zero, as both are divisors.
ScaleFactors ScaleOf(QSize client, QSize reference) {
    return {static_cast<double>(client.width()) / reference.width(),
            static_cast<double>(client.height()) / reference.height()};
}

int ScaledLength(int length, double scale) {
    // A 64-bit significand holds the product of a double and a small integer
    // exactly; double arithmetic would round it first.
    static_assert(sizeof(long double) > sizeof(double), "needs extended precision");
    const long double product = static_cast<long double>(length) * static_cast<long double>(scale);
    // Drops the fraction: 7 at scale 1.5 is 10.5 and gives 10.
    return static_cast<int>(std::trunc(product));
}

// Only the size is scaled; x and y are used as given, and w and h also select the source pixels.
void StretchBitmap(QPainter& painter, int x, int y, int w, int h, const QImage& bitmap,
                   ScaleFactors scale) {
    if (bitmap.isNull())
        return;
    const QRect target(x, y, ScaledLength(w, scale.sx), ScaledLength(h, scale.sy));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, bitmap, QRect(0, 0, w, h));
    painter.restore();
}

} // namespace corvex::window
