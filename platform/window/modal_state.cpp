// SPDX-License-Identifier: MIT
#include "platform/window/modal_state.h"

#include <QCoreApplication>
#include <QEvent>

namespace corvex::window {
namespace {

// Counts nested modal runs and, when asked, drops the program's input while one lasts. Each
// ModalScope adds one to g_modalDepth and takes it off when destroyed, so one scope inside another
// reads 2, then 1 again.
int g_modalDepth = 0;

class InputBlocker : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so that no shortcut acts on the key either.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            // True ends the event here, before its receiver sees it.
            return true;
        default:
            return false;
        }
    }
};

} // namespace

int ModalDepth() {
    return g_modalDepth;
}

ModalScope::ModalScope(bool blockInput) {
    ++g_modalDepth;
    // Without an application there is nothing to filter; blocker_ stays null and the destructor's
    // delete does nothing.
    if (blockInput && QCoreApplication::instance()) {
        blocker_ = new InputBlocker;
        QCoreApplication::instance()->installEventFilter(blocker_);
    }
}

ModalScope::~ModalScope() {
    --g_modalDepth;
    delete blocker_; // removing the filter goes with the object
}

} // namespace corvex::window
