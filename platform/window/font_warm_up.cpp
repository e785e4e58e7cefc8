#include "platform/window/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace corvex::window {

FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    thread_.join();
}

} // namespace corvex::window
