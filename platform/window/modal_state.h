// SPDX-License-Identifier: MIT
#pragma once

// The modal runs of the window layer (modal dialogs, message boxes), counted
// so that the program-wide keyboard handling knows when to keep out.

#include <QObject>

namespace corvex::window {

// How many modal runs of this layer are going on, nested.
int ModalDepth();

// Counts one modal run for its lifetime. With `blockInput`, the run also
// takes every mouse and keyboard event of the program away from the widgets
// and drops it, as a modal window that is not on screen would: clicks are
// not taken and keys typed are lost, while paint and timer events go on.
class ModalScope {
  public:
    explicit ModalScope(bool blockInput);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    QObject* blocker_ = nullptr;
};

} // namespace corvex::window
