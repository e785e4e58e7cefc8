// SPDX-License-Identifier: MIT
#pragma once

// The widgets that stand for the template's control kinds. Used by the
// dialog builder; programs reach controls through Dialog::Item().

#include "platform/window/command.h"
#include "platform/window/dialog_template.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include <functional>
#include <utility>

namespace corvex::window {

using NotifySink = std::function<void(int code)>;
using DrawSink = std::function<void(QAbstractButton& button, QPainter& painter)>;

// A push button; a double-click is two clicks. With the focus it shows the
// focus mark inside its face (focus_mark.h) besides the style's own sign,
// which on a coloured ground may be all but invisible.
class DialogButton : public QPushButton {
  public:
    DialogButton(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A button of kind `Button` whose second click of a double-click is a
// DoubleClicked notification, not a click: whether the platform delivers it
// as a press and a double-click or as a double-click alone, its release
// clicks nothing.
template <typename Button>
class NotifiesDoubleClick : public Button {
  public:
    template <typename... Args>
    explicit NotifiesDoubleClick(NotifySink notify, Args&&... args)
        : Button(std::forward<Args>(args)...), notify_(std::move(notify)) {}

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            Button::mouseDoubleClickEvent(event);
            return;
        }
        event->accept();
        swallowRelease_ = true;
        if (notify_)
            notify_(DoubleClicked);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (swallowRelease_ && event->button() == Qt::LeftButton) {
            swallowRelease_ = false;
            this->setDown(false);
            event->accept();
            return;
        }
        Button::mouseReleaseEvent(event);
    }

  private:
    NotifySink notify_;
    bool swallowRelease_ = false;
};

// A button whose face its dialog paints; a double-click is a click and a
// DoubleClicked notification.
class OwnerDrawButton : public NotifiesDoubleClick<QAbstractButton> {
  public:
    OwnerDrawButton(QWidget* parent, DrawSink draw, NotifySink notify);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DrawSink draw_;
};

// A radio button that marks itself when clicked (a marked one stays marked);
// the dialog unmarks the others of its group. A double-click is a click and
// a DoubleClicked notification. (A class of its own for the toolkit, so that
// assistive technology reads it through the layer's interface,
// accessible_controls.h.)
class AutoRadioButton : public NotifiesDoubleClick<QRadioButton> {
    Q_OBJECT

  public:
    AutoRadioButton(const QString& text, QWidget* parent, NotifySink notify);

  protected:
    void nextCheckState() override;
};

// A static's text. On one line (no word wrapping), a text wider than the
// control is drawn in its font narrowed just enough to show it whole: the
// stand-in fonts are wider than the classic ones the templates were laid out
// for. A text that fits is drawn as it is; one that would need less than half
// its width is drawn at half and cut at the edge. A word-wrapped text whose
// lines do not all fit the rectangle is drawn in a smaller font, a pixel at
// a time, until they do.
class StaticText : public QLabel {
    Q_OBJECT

  public:
    explicit StaticText(QWidget* parent) : QLabel(parent) {}

    // The font the text is drawn in: font(), or it narrowed or made
    // smaller to fit.
    QFont ShownFont() const;
    // The flags the text is laid out and drawn with.
    int TextFlags() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool WrappedTextFits(const QFont& font) const;
};

// An empty rectangle with a one-pixel black frame.
class BlackFrame : public QWidget {
  public:
    explicit BlackFrame(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// What an edit accepts as typed: capitals only for an upper-case edit, and
// for an edit that does not scroll sideways no more than fits its width.
class EditValidator : public QValidator {
  public:
    EditValidator(QObject* parent, bool upperCase, bool fitWidth, QWidget* edit);
    State validate(QString& input, int& pos) const override;
    // The edit scrolls sideways after all (it was given a text limit).
    void ScrollSideways() { fitWidth_ = false; }

  private:
    bool upperCase_;
    bool fitWidth_;
    QWidget* edit_;
};

// The mnemonic letter marked with "&" in a text ("&&" is a plain "&"), upper
// case, or 0 when there is none.
QChar MnemonicOf(const QString& text);

} // namespace corvex::window
