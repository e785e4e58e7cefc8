#include "platform/window/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace corvex::window {
namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool ToolkitUsesX() {
    const std::string_view platform = Env("QT_QPA_PLATFORM");
    if (!platform.empty())
        return platform.substr(0, 3) == "xcb";
    // A Wayland session may be served by the toolkit's Wayland platform.
    return Env("WAYLAND_DISPLAY").empty();
}

} // namespace

std::optional<DisplayProblem> CheckDisplay() {
    if (!ToolkitUsesX())
        return std::nullopt;
    const std::string name(Env("DISPLAY"));
    if (name.empty())
        return DisplayProblem{};
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return DisplayProblem{name};
    return std::nullopt;
}

std::string DisplayProblemMessage(const std::string& program, const DisplayProblem& problem) {
    std::string message = program + ": cannot open display";
    if (!problem.name.empty())
        message += " " + problem.name;
    return message;
}

} // namespace corvex::window
