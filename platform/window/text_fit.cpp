// SPDX-License-Identifier: MIT
// Measuring the controls' texts, and widening a dialog whose translated
// texts need more room than its template gives (see text_fit.h).

#include "platform/window/text_fit.h"

#include "platform/window/controls.h"
#include "platform/window/dialog_internals.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <climits>

namespace corvex::window {
namespace {

bool g_widening = true;

int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// How much wider than now a control must be for its text: 1 when it fits.
double WideningFor(const QWidget* control) {
    const int width = control->width();
    if (width <= 0)
        return 1.0;
    if (auto* label = dynamic_cast<const StaticText*>(control); label && label->wordWrap()) {
        if (WrappedTextFits(control, width))
            return 1.0;
        // The narrowest width, in steps of a twentieth, at which it fits.
        for (int step = 21; step <= 80; ++step)
            if (WrappedTextFits(control, width * step / 20))
                return step / 20.0;
        return 4.0;
    }
    const int needed = TextWidthNeeded(control);
    return needed > width ? static_cast<double>(needed) / width : 1.0;
}

} // namespace

int TextWidthNeeded(const QWidget* control) {
    if (auto* label = dynamic_cast<const StaticText*>(control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        const QMargins m = label->contentsMargins();
        return WidestLine(QFontMetrics(label->font()), label->text()) + m.left() + m.right() +
               2 * label->margin();
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(control))
        return radio->text().isEmpty() ? 0 : radio->sizeHint().width();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title().isEmpty() ? 0 : group->minimumSizeHint().width();
    if (auto* button = dynamic_cast<const DialogButton*>(control)) {
        if (button->text().isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle* style = button->style();
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                            2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return WidestLine(QFontMetrics(button->font()),
                          DialogInternals::ShownText(button->text())) +
               margins;
    }
    return 0;
}

bool WrappedTextFits(const QWidget* control, int width) {
    auto* label = dynamic_cast<const StaticText*>(control);
    if (!label || label->text().isEmpty())
        return true;
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, width, INT_MAX / 4), Qt::TextWordWrap | int(label->alignment()), label->text());
    // The last line fits when its letters do (descenders may reach past the
    // bottom, as a one-line static's may).
    const int lines = std::max(1, qRound(double(needed.height()) / metrics.lineSpacing()));
    return needed.width() <= width &&
           (lines - 1) * metrics.lineSpacing() + metrics.ascent() <= label->height();
}

bool TextFits(const QWidget* control) {
    auto* label = dynamic_cast<const StaticText*>(control);
    if (label && label->wordWrap())
        return WrappedTextFits(control, control->width());
    if (label && !IsTranslated(control)) {
        // A template's own text may be drawn narrowed to show it whole.
        const QFontMetrics shown(label->ShownFont());
        return WidestLine(shown, label->text()) <= label->contentsRect().width();
    }
    return TextWidthNeeded(control) <= control->width();
}

bool IsTranslated(const QWidget* control) {
    return control && control->property(DialogInternals::kTranslatedText).toBool();
}

void SetTextWidening(bool on) {
    g_widening = on;
}

bool TextWidening() {
    return g_widening;
}

double DialogInternals::WideningForTranslatedTexts() const {
    double widening = 1.0;
    for (const Slot& s : items)
        if (IsTranslated(s.widget))
            widening = std::max(widening, WideningFor(s.widget));
    return widening;
}

// Translated texts that need more room than the template gives widen the
// whole dialog by one factor (text_fit.h); a second look takes up what the
// rounding to pixels left short.
void Dialog::WidenForTranslatedTexts() {
    if (!TextWidening())
        return;
    for (int round = 0; round < 3; ++round) {
        const double widening = in_->WideningForTranslatedTexts();
        if (widening <= 1.0)
            return;
        units_.baseX *= widening;
        for (const auto& s : in_->items)
            if (s.widget)
                s.widget->setGeometry(units_.Rect(s.control->rect));
        QWidget* client = in_->client;
        if (template_->styles.Has(DialogStyle::Child)) {
            client->resize(units_.Size(template_->rect).width(), client->height());
        } else {
            client->setFixedSize(units_.Size(template_->rect).width(), client->height());
        }
    }
}

} // namespace corvex::window
