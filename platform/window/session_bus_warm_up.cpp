// SPDX-License-Identifier: MIT
#include "platform/window/session_bus_warm_up.h"

#include <QDBusConnection>

namespace corvex::window {

// Opens the shared session bus connection on a background thread and joins it on destruction.
SessionBusWarmUp::SessionBusWarmUp() : thread_([] { QDBusConnection::sessionBus(); }) {}

SessionBusWarmUp::~SessionBusWarmUp() {
    thread_.join();
}

} // namespace corvex::window
