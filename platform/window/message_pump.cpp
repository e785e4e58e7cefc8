// SPDX-License-Identifier: MIT
#include "platform/window/message_pump.h"

#include "platform/window/dialog.h"
#include "platform/window/modal_state.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace corvex::window {
namespace {

// Drains Qt's event queue from inside a long task and carries one quit flag between calls.
// RequestQuit sets the flag; the next pump still handles its events first, then reports and clears
// it, so two requests before one pump count once.
bool g_quitRequested = false;

// Events handled per pump at most, so that a window that keeps asking to be
// repainted cannot hold the task up for ever.
constexpr int kMaxRounds = 1000;

class KeyTap : public QObject {
  public:
    KeyTap(const PumpKeyHook& hook) : hook_(hook), depth_(ModalDepth()) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Keys count only at the modal depth the pump started at: pumped from depth 1, a box
        // opened by an event raises it to 2 and its keys pass the hook by.
        if (event->type() != QEvent::KeyPress || ModalDepth() != depth_ || !watched->isWidgetType())
            return false;
        return hook_(*static_cast<QKeyEvent*>(event));
    }

  private:
    const PumpKeyHook& hook_;
    int depth_;
};

} // namespace

bool PumpWaitingMessages(const PumpKeyHook& keyHook) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app) {
        KeyTap tap(keyHook);
        if (keyHook)
            app->installEventFilter(&tap);
        for (int round = 0; round < kMaxRounds; ++round) {
            QCoreApplication::sendPostedEvents();
            QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            // False means that this round handled nothing, so no event is left waiting.
            if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents))
                break;
        }
        if (keyHook)
            app->removeEventFilter(&tap);
    }
    const bool quit = g_quitRequested;
    g_quitRequested = false;
    return quit;
}

void RequestQuit() {
    g_quitRequested = true;
}

bool QuitRequested() {
    return g_quitRequested;
}

void ClearQuitRequest() {
    g_quitRequested = false;
}

void PostCommand(Dialog& target, Command command) {
    QWidget* window = target.Window();
    if (!window)
        return;
    QPointer<QWidget> alive(window);
    QTimer::singleShot(0, window, [&target, alive, command] {
        // The window is tested first: target is a reference and may be gone once its window is.
        if (alive && target.Window() == alive && target.IsRunning())
            target.SendCommand(command);
    });
}

} // namespace corvex::window
