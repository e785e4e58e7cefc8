// SPDX-License-Identifier: MIT
#include "platform/window/toolkit_options.h"

namespace corvex::window {
namespace {

struct Row {
    std::string_view name;
    ToolkitOption kind;
};

// Names stand here without dashes, because ClassifyToolkitOption strips them before it compares.
// No name occurs twice, so the order of rows does not matter.
constexpr Row kOptions[] = {
    // Every platform.
    {"platform", ToolkitOption::WithValue},
    {"platformpluginpath", ToolkitOption::WithValue},
    {"platformtheme", ToolkitOption::WithValue},
    {"plugin", ToolkitOption::WithValue},
    {"qwindowgeometry", ToolkitOption::WithValue},
    {"qwindowicon", ToolkitOption::WithValue},
    {"qwindowtitle", ToolkitOption::WithValue},
    {"session", ToolkitOption::WithValue},
    {"style", ToolkitOption::WithValue},
    {"stylesheet", ToolkitOption::WithValue},
    {"reverse", ToolkitOption::Flag},
    {"widgetcount", ToolkitOption::Flag},
    {"testability", ToolkitOption::Flag},
    // The X11 platform.
    {"display", ToolkitOption::WithValue},
    {"geometry", ToolkitOption::WithValue},
    {"name", ToolkitOption::WithValue},
    {"title", ToolkitOption::WithValue},
    {"icon", ToolkitOption::WithValue},
    {"visual", ToolkitOption::WithValue},
    {"nograb", ToolkitOption::Flag},
    {"dograb", ToolkitOption::Flag},
};

} // namespace

// Judges one word alone: on WithValue, stepping over the value that follows is left to the caller.
ToolkitOption ClassifyToolkitOption(std::string_view arg) {
    if (!arg.starts_with('-'))
        return ToolkitOption::None;
    // Takes off two dashes at most: "---style" leaves "-style", which matches nothing, and a bare
    // "-" or "--" leaves an empty text and ends as None.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    // The debugger's settings and the style's value may be in the word.
    if (arg.starts_with("qmljsdebugger="))
        return ToolkitOption::Flag;
    // "-style=x" is a Flag because its value is already inside, so the next word is not consumed.
    // With nothing after '=', it falls through to None.
    for (std::string_view joined : {"style=", "stylesheet="})
        if (arg.starts_with(joined) && arg.size() > joined.size())
            return ToolkitOption::Flag;
    // Compares whole names, with letter case, so "platformtheme" is not taken for "platform", and
    // "-display=:0" gives None.
    for (const Row& row : kOptions)
        if (arg == row.name)
            return row.kind;
    return ToolkitOption::None;
}

} // namespace corvex::window
