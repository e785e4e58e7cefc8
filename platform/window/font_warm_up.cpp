// SPDX-License-Identifier: MIT
#include "platform/window/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace corvex::window {

// Runs fontconfig's FcInit() on a thread that Wait() joins once, and later calls, the destructor's
// included, return at once.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    Wait();
}

void FontWarmUp::Wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace corvex::window
