// SPDX-License-Identifier: MIT
#include "platform/window/message_box.h"

#include "platform/window/accessible_controls.h"
#include "platform/window/command.h"
#include "platform/window/dialog_units.h"
#include "platform/window/modal_observer.h"
#include "platform/window/modal_state.h"
#include "platform/window/program_style.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace corvex::window {
namespace {

// Builds a message box from a request, runs it modally and turns the button Qt reports into a
// DialogResult. ShowMessageBox offers the request to g_observer first; only without an answer does
// it call BuildMessageBox and run the result inside a ModalScope, so that ModalDepth() counts the
// run. g_observer is not owned: whoever sets it has to put back null or another observer before
// the object dies.
ModalObserver* g_observer = nullptr;

// The message box icon's size at scale 1.
constexpr int kClassicIconSize = 32;

// A Yes/No box has no way out but its two buttons. Its text wraps only
// beyond a width that follows the screen scale (the toolkit's own limit is
// in unscaled pixels, so at twice the scale a two-line question broke into
// four).
class MessageBoxWidget : public QMessageBox {
    Q_OBJECT

  public:
    MessageBoxWidget(QWidget* parent, bool yesNo) : QMessageBox(parent), yesNo_(yesNo) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The No button has Qt's No role, and QMessageBox takes a lone button of that role as its
        // Escape button, so passing Escape on would answer No. Escape with a modifier still goes
        // to the base class.
        if (yesNo_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (yesNo_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box with the toolkit's limit
        FitText();
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        // The toolkit sizes the box again when its layout or font changes.
        if (isVisible() && !fitting_ &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange))
            FitText();
        return handled;
    }

  private:
    void FitText() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QLayout* grid = layout();
        if (!label || !grid)
            return;
        const QScopedValueRollback<bool> busy(fitting_, true);
        int limit = static_cast<int>(std::lround(kWrapWidth * ScreenScale()));
        if (QScreen* screen = this->screen())
            limit = std::min(limit, screen->availableGeometry().width() * 9 / 10);
        label->setWordWrap(false);
        grid->activate();
        int width = grid->totalMinimumSize().width();
        if (width > limit) {
            label->setWordWrap(true);
            grid->activate();
            width = std::max(limit, grid->totalMinimumSize().width());
        }
        const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                     : grid->totalMinimumSize().height();
        if (size() != QSize(width, height))
            setFixedSize(width, height);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // Pixels at scale 1 beyond which the text wraps, as the toolkit's own.
    static constexpr int kWrapWidth = 500;
    bool yesNo_;
    bool fitting_ = false;
};

// The icon at the screen scale: the style's pictures come in a few sizes
// and are not drawn larger than the largest, which is the classic 32 pixels.
void ScaleIcon(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!label || label->pixmap().isNull())
        return;
    const int wanted = static_cast<int>(std::lround(kClassicIconSize * ScreenScale()));
    const QPixmap given = label->pixmap();
    if (given.width() >= wanted)
        return;
    label->setPixmap(given.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void SetModalObserver(ModalObserver* observer) {
    g_observer = observer;
}

ModalObserver* CurrentModalObserver() {
    return g_observer;
}

void SetExactWindowTitle(QWidget* window, const QString& title) {
    QString escaped = title;
    // Qt shows a doubled placeholder as one literal "[*]": "a[*]b" is stored as "a[*][*]b" and
    // appears as "a[*]b".
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(escaped);
}

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons != MessageButtons::Ok;
    QWidget* parent = request.owner ? request.owner->window() : nullptr;
    InstallAccessibleControls();
    UseProgramStyle(); // the icon at the screen scale
    auto box = std::make_unique<MessageBoxWidget>(parent, yesNo);
    // The system font at the screen scale, as the dialogs have it.
    box->setFont(QtFontFor({}, ScreenScale()));
    SetExactWindowTitle(box.get(), request.caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    box->setIcon(QtIcon(request.icon));
    ScaleIcon(*box);
    box->setWindowModality(Qt::ApplicationModal);
    if (request.systemModal)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (yesNo) {
        box->setWindowFlags((box->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                            ~Qt::WindowCloseButtonHint);
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        box->setDefaultButton(request.buttons == MessageButtons::YesNoDefaultNo ? no : yes);
    } else {
        QPushButton* ok = box->addButton(QMessageBox::Ok);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    return box;
}

int ShowMessageBox(const MessageBoxRequest& request) {
    if (g_observer) {
        if (std::optional<int> answer = g_observer->MessageBoxOpening(request))
            return *answer;
    }
    std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
    int answer;
    {
        // No input blocking: the box is on screen and needs its own keys and clicks.
        ModalScope scope(false);
        answer = box->exec();
    }
    switch (answer) {
    case QMessageBox::Yes:
        return DialogResult::Yes;
    case QMessageBox::No:
        return DialogResult::No;
    default:
        // Reached by OK and by an end without either button, which counts as No in a Yes/No box.
        return request.buttons == MessageButtons::Ok ? DialogResult::Ok : DialogResult::No;
    }
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageButtons buttons) {
    return ShowMessageBox(MessageBoxRequest{owner, text, caption, icon, buttons, false});
}

} // namespace corvex::window

#include "message_box.moc"
