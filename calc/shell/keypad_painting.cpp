// SPDX-License-Identifier: MIT
// The keypad's look: a blue ground, light grey fields with black text, push
// buttons that keep the system's face with the blue showing around them, the
// three legend strips above the shifted rows, and the ENTER and square-root
// faces drawn from their bitmaps.
//
// Every bitmap is scaled by the ratio of the client area to the reference
// client area of 230 x 425 pixels; a scaled length is the exact product
// truncated (StretchBitmap). Positions in x are never scaled.

#include "calc/resources/resource_ids.h"
#include "calc/shell/calc_window.h"
#include "platform/window/focus_mark.h"

#include <QPainter>

namespace corvex::shell {
namespace {

constexpr QSize kReferenceClient(230, 425);
constexpr int kReferenceHeight = 425;
constexpr QColor kBlue(0, 0, 255);
constexpr QColor kLightGrey(192, 192, 192);
constexpr QColor kBlack(0, 0, 0);

// Only this much of each strip is drawn.
constexpr int kStripWidth = 230;
constexpr int kStripHeight = 15;

struct Strip {
    QImage CalcWindow::*bitmap;
    int x;
    int referenceY; // scaled with the client height
};

struct OwnerDrawnKey {
    int id;
    int focusInset;
    QSize face; // source pixels of both faces
};

constexpr OwnerDrawnKey kEnterKey{resources::kEnterKeyId, 8, QSize(46, 102)};
constexpr OwnerDrawnKey kSquareRootKey{resources::kSquareRootKeyId, 3, QSize(36, 24)};

using window::DrawFocusRect;

} // namespace

window::ScaleFactors CalcWindow::ClientScale() const {
    return window::ScaleOf(Client() ? Client()->size() : kReferenceClient, kReferenceClient);
}

window::ControlColors CalcWindow::ColorsFor(window::ColorTarget target) const {
    switch (target) {
    case window::ColorTarget::Dialog:
        return {kBlue, std::nullopt};
    case window::ColorTarget::Static:
        return {kLightGrey, kBlack};
    case window::ColorTarget::Button:
        // No ground of their own: the blue shows around buttons, and group
        // boxes draw only their frames.
        return {};
    case window::ColorTarget::Edit:
        break;
    }
    return {};
}

void CalcWindow::Paint(QPainter& painter) {
    const window::ScaleFactors scale = ClientScale();
    const double s = static_cast<double>(Client()->height()) / kReferenceHeight;
    static constexpr Strip kStrips[] = {
        {&CalcWindow::squareStrip_, 1, 230},
        {&CalcWindow::upperStrip_, 9, 146},
        {&CalcWindow::lowerStrip_, 11, 188},
    };
    for (const Strip& strip : kStrips)
        window::StretchBitmap(painter, strip.x, window::ScaledLength(strip.referenceY, s),
                              kStripWidth, kStripHeight, this->*strip.bitmap, scale);
}

void CalcWindow::DrawItem(const window::DrawItemInfo& item) {
    const OwnerDrawnKey* key = item.id == kEnterKey.id        ? &kEnterKey
                               : item.id == kSquareRootKey.id ? &kSquareRootKey
                                                              : nullptr;
    if (!key)
        return;
    const bool enter = key == &kEnterKey;
    const QImage& released = enter ? enterUp_ : squareRootUp_;
    const window::ScaleFactors scale = ClientScale();
    const int inset = key->focusInset;
    QRect focus = item.rect.adjusted(inset, inset, -inset, -inset);
    const int left = item.rect.left();
    const int top = item.rect.top();
    const int w = key->face.width();
    const int h = key->face.height();
    // A pressed key always shows a focus rectangle, also when the press comes
    // from the keyboard and the key does not hold the focus.
    if (item.selected) {
        window::StretchBitmap(item.painter, left, top, w, h, PressedFace(enter), scale);
        DrawFocusRect(item.painter, focus.translated(1, 1));
    } else if (item.focused) {
        window::StretchBitmap(item.painter, left, top, w, h, released, scale);
        DrawFocusRect(item.painter, focus);
    } else {
        window::StretchBitmap(item.painter, left, top, w, h, released, scale);
    }
}

} // namespace corvex::shell
