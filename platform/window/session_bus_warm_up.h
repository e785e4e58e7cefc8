// SPDX-License-Identifier: MIT
// SessionBusWarmUp: connects the program to the desktop's session bus on a
// thread of its own while the first window is built.
//
// The toolkit's accessibility bridge connects to that bus, and waits for it,
// when the first widget gets a text, which happens while the window is
// built, long before it can show. Started here, the same shared connection
// is made (or found missing) alongside the building, and the bridge then
// finds it ready. Nothing changes for assistive technology: the bridge
// still sets itself up at the same moment, on the same connection.
//
// Make one after the application object, before the first window, and keep
// it until the event loop has ended (the destructor waits for the thread).
#pragma once

#include <thread>

namespace corvex::window {

class SessionBusWarmUp {
  public:
    SessionBusWarmUp();
    ~SessionBusWarmUp();

    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

  private:
    std::thread thread_;
};

} // namespace corvex::window
