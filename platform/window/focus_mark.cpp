// SPDX-License-Identifier: MIT
#include "platform/window/focus_mark.h"

#include <QPainter>
#include <QRect>

namespace corvex::window {

// Inverts every second pixel along the rectangle's border by XOR with white. Each pixel may be
// drawn only once per call, since a second XOR would undo the first.
void DrawFocusRect(QPainter& painter, const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    for (int x = r.left(); x <= right; x += 2) {
        painter.drawPoint(x, r.top());
        // In a rectangle one pixel high both rows are the same and would cancel out.
        if (bottom != r.top())
            painter.drawPoint(x, bottom);
    }
    // The corner rows are already done, so the sides start two below the top and stop short of the
    // bottom.
    for (int y = r.top() + 2; y < bottom; y += 2) {
        painter.drawPoint(r.left(), y);
        if (right != r.left())
            painter.drawPoint(right, y);
    }
    painter.restore();
}

} // namespace corvex::window
