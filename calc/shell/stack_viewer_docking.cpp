// SPDX-License-Identifier: MIT
// Opening the Stack Viewer from the keypad's User menu and keeping it docked:
// it opens with its top-left corner on the keypad's top-right corner, and
// each time the keypad moves it follows, at the keypad's right, 16 pixels
// above the top of the keypad's client area.

#include "calc/display/dialogs/stack_viewer.h"
#include "calc/shell/calc_window.h"

#include <QRect>

namespace corvex::shell {
namespace {

// How far above the top of the keypad's client area the viewer sits once the
// keypad has moved.
constexpr int kViewerRiseOnMove = 16;

} // namespace

void CalcWindow::OpenStackViewer() {
    if (display::IsStackViewerOpen()) {
        // Only one viewer: a second command brings the open one forward.
        if (stackViewer_)
            stackViewer_->Activate();
        return;
    }
    auto* viewer = new corvex::display::StackViewer(engine_, this);
    // Its frame's top-left corner on the keypad frame's top-right corner.
    // Given before the window is made, the position is the window's from its
    // first showing: moved after, it would first appear where its template
    // puts it and then jump.
    const QRect keypad = WindowRect();
    viewer->MoveWindow(QPoint(keypad.x() + keypad.width(), keypad.y()));
    if (!viewer->Create()) {
        delete viewer;
        return;
    }
    // From here on the viewer belongs to its window: it is deleted when the
    // user closes it or when the keypad goes, and its destructor clears the
    // flag. Moving it keeps its size.
    AttachStackViewer(viewer);
    display::SetStackViewerOpen(true);
}

void CalcWindow::Moved(QPoint clientTopLeft) {
    if (!display::IsStackViewerOpen() || !stackViewer_)
        return;
    // The keypad cannot be resized, so its frame's width now is its width as
    // first shown.
    stackViewer_->MoveWindow(clientTopLeft + QPoint(WindowRect().width(), -kViewerRiseOnMove));
}

} // namespace corvex::shell
