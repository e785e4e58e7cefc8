// SPDX-License-Identifier: MIT
#include "platform/window/controls.h"

#include "platform/window/focus_mark.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace corvex::window {

// Rules out Qt's auto-default behaviour, where a button in a QDialog becomes the default on
// getting the focus. The default mark is set from the template's style in MakeControl.
DialogButton::DialogButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
}

void DialogButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    // Opened only after the base class has finished, since a widget can have just one active
    // painter; the mark then lies on top of the face.
    QPainter painter(this);
    const int inset = kButtonFocusInset;
    DrawFocusRect(painter, rect().adjusted(inset, inset, -inset, -inset));
}

OwnerDrawButton::OwnerDrawButton(QWidget* parent, DrawSink draw, NotifySink notify)
    : NotifiesDoubleClick(std::move(notify), parent), draw_(std::move(draw)) {}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (draw_)
        draw_(*this, painter);
}

AutoRadioButton::AutoRadioButton(const QString& text, QWidget* parent, NotifySink notify)
    : NotifiesDoubleClick(std::move(notify), text, parent) {
    setAutoExclusive(false);
}

// With automatic exclusion off, the default step would toggle, and a click on a marked button
// would unmark it. The clicked signal still follows, so RadioChosen also hears of clicks on a
// button already marked.
void AutoRadioButton::nextCheckState() {
    setChecked(true);
}

namespace {

// The width of the widest line of text in font.
int TextWidth(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

} // namespace

int StaticText::TextFlags() const {
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) |
           (wordWrap() ? int(Qt::TextWordWrap) : 0);
}

bool StaticText::WrappedTextFits(const QFont& font) const {
    const QRect room = contentsRect();
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 1 << 20), TextFlags(), text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QFont StaticText::ShownFont() const {
    const QFont given = font();
    const int room = contentsRect().width();
    const QString shown = text();
    if (shown.isEmpty() || room <= 0 || contentsRect().height() <= 0)
        return given;
    if (wordWrap()) {
        // Smaller a pixel at a time until every line fits the rectangle, as
        // the Stack Viewer's rows do: a line that falls below the bottom
        // edge (a path, the line the user needs) would be lost.
        if (WrappedTextFits(given))
            return given;
        QFont smaller = given;
        int pixels = given.pixelSize() > 0 ? given.pixelSize() : QFontInfo(given).pixelSize();
        while (pixels > 1) {
            smaller.setPixelSize(--pixels);
            if (WrappedTextFits(smaller))
                break;
        }
        return smaller;
    }
    const int width = TextWidth(given, shown);
    if (width <= room)
        return given;
    // Narrowed in proportion first, then a step at a time while rounding in
    // the glyphs' advances keeps it too wide; never below half its width,
    // where it would no longer be legible (a longer text is cut at the edge).
    QFont narrow = given;
    const int base = given.stretch() > 0 ? given.stretch() : 100;
    const int least = base / 2;
    int stretch = std::max(least, base * room / width);
    for (;; --stretch) {
        narrow.setStretch(stretch);
        if (stretch <= least || TextWidth(narrow, shown) <= room)
            return narrow;
    }
}

void StaticText::paintEvent(QPaintEvent* event) {
    const QFont shown = ShownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shown);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), TextFlags(), option.palette, isEnabled(),
                          text(), foregroundRole());
}

BlackFrame::BlackFrame(QWidget* parent) : QWidget(parent) {}

void BlackFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For a widget
    // 10 pixels wide, a width of 9 draws columns 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The validator does not own `edit`, which must outlive it; MakeEdit ensures this by passing the
// edit as parent too.
EditValidator::EditValidator(QObject* parent, bool upperCase, bool fitWidth, QWidget* edit)
    : QValidator(parent), upperCase_(upperCase), fitWidth_(fitWidth), edit_(edit) {}

QValidator::State EditValidator::validate(QString& input, int&) const {
    // Capitals come first because they are usually wider than small letters, and the width check
    // must measure what will be shown. The change goes back to the field through the reference.
    if (upperCase_)
        input = input.toUpper();
    if (fitWidth_) {
        auto* line = qobject_cast<QLineEdit*>(edit_);
        if (line) {
            // The room for text: the field less its frame and text margins.
            QStyleOptionFrame option;
            option.initFrom(line);
            option.rect = line->rect();
            option.lineWidth =
                line->hasFrame()
                    ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line)
                    : 0;
            const QRect text =
                line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
            const QMargins margins = line->textMargins();
            // With contents 100 pixels wide and no margins the room is 98: a text of 98 pixels is
            // accepted and one of 99 refused.
            const int room = text.width() - margins.left() - margins.right() - 2;
            // Invalid makes the line edit reject the keystroke; Intermediate would let the
            // overlong text stand.
            if (line->fontMetrics().horizontalAdvance(input) > room)
                return Invalid;
        }
    }
    return Acceptable;
}

// Steps over "&&" as a pair, so its second half cannot mark a letter: "Save && e&xit" gives X. The
// loop stops one short of the end, so a trailing "&" marks nothing.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return QChar();
}

} // namespace corvex::window
