// SPDX-License-Identifier: MIT
#include "platform/window/program_style.h"

#include "platform/window/dialog_units.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvex::window {
namespace {

// An icon made only when it is first drawn or asked for its pictures.
class DeferredIcon : public QIconEngine {
  public:
    explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made_ ? icon_.actualSize(size, mode, state) : size;
    }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

  private:
    const QIcon& Made() {
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

// Space above the frame of a group box without a title: the frame's top
// line sits this far below the box's top edge, as the toolkit's style
// places it.
constexpr int kUntitledFrameTop = 3;

class ProgramStyle : public QProxyStyle {
  public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int given = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
        case PM_MessageBoxIconSize:
        case PM_ButtonIconSize:
            return std::max(1, static_cast<int>(std::lround(given * ScaleBeyondDpi())));
        default:
            return given;
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        QStyle* base = baseStyle();
        return QIcon(new DeferredIcon([base, icon] { return base->standardIcon(icon); }));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (element != PE_FrameGroupBox || !box || box->isCheckable() || !box->title().isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A rounded frame one pixel wide in the style's outline colour (the
        // window colour darkened), over a faint shade of the inside.
        const QRectF frame = QRectF(option->rect.adjusted(0, kUntitledFrameTop, 0, 0))
                                 .adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(option->palette.window().color().darker(140));
        painter->setBrush(QColor(0, 0, 0, 10));
        painter->drawRoundedRect(frame, 2, 2);
        painter->restore();
    }
};

} // namespace

double ScaleBeyondDpi() {
    // The toolkit's styles already scale their sizes by the screen's DPI;
    // a scale asked for by CORVEX_SCALE is the rest.
    double dpiScale = 1.0;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        dpiScale = screen->logicalDotsPerInchX() / 96.0;
    return dpiScale > 0.0 ? ScreenScale() / dpiScale : ScreenScale();
}

void UseProgramStyle() {
    QStyle* current = QApplication::style();
    if (!current || dynamic_cast<ProgramStyle*>(current))
        return;
    // A fresh instance of the same style underneath: the application deletes
    // the style it replaces.
    if (QStyle* base = QStyleFactory::create(current->name()))
        QApplication::setStyle(new ProgramStyle(base));
}

} // namespace corvex::window
