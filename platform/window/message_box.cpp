// SPDX-License-Identifier: MIT
#include "platform/window/message_box.h"

#include "platform/window/accessible_controls.h"
#include "platform/window/command.h"
#include "platform/window/modal_observer.h"
#include "platform/window/modal_state.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace corvex::window {
namespace {

ModalObserver* g_observer = nullptr;

// A Yes/No box has no way out but its two buttons.
class MessageBoxWidget : public QMessageBox {
    Q_OBJECT

  public:
    MessageBoxWidget(QWidget* parent, bool yesNo) : QMessageBox(parent), yesNo_(yesNo) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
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

  private:
    bool yesNo_;
};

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
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(escaped);
}

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons != MessageButtons::Ok;
    QWidget* parent = request.owner ? request.owner->window() : nullptr;
    InstallAccessibleControls();
    auto box = std::make_unique<MessageBoxWidget>(parent, yesNo);
    SetExactWindowTitle(box.get(), request.caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    box->setIcon(QtIcon(request.icon));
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
        ModalScope scope(false);
        answer = box->exec();
    }
    switch (answer) {
    case QMessageBox::Yes:
        return DialogResult::Yes;
    case QMessageBox::No:
        return DialogResult::No;
    default:
        return request.buttons == MessageButtons::Ok ? DialogResult::Ok : DialogResult::No;
    }
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                   MessageButtons buttons) {
    return ShowMessageBox(MessageBoxRequest{owner, text, caption, icon, buttons, false});
}

} // namespace corvex::window

#include "message_box.moc"
