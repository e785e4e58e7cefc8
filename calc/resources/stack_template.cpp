// SPDX-License-Identifier: MIT
#include "calc/resources/stack_template.h"

#include "calc/resources/resource_ids.h"

namespace corvex::resources {
namespace {

using namespace window::template_words;

constexpr window::ControlStyles kRow = AlignRight | Group;

constexpr window::ControlTemplate kControls[] = {
    {-1, Static, "Z:", {7, 31, 24, 8}, kRow},
    {-1, Static, "Y:", {7, 41, 24, 8}, kRow},
    {-1, Static, "Last X:", {6, 6, 25, 8}, kRow},
    {-1, Static, "X:", {7, 51, 24, 8}, kRow},
    {-1, Static, "T:", {7, 21, 24, 8}, kRow},
    {kStackZRowId, Static, "0", {36, 31, 58, 8}, kRow},
    {kStackYRowId, Static, "0", {36, 41, 58, 8}, kRow},
    {kStackXRowId, Static, "0", {36, 6, 58, 8}, kRow},
    {kStackDisplayRowId, Static, "0", {36, 51, 58, 8}, kRow},
    {kStackTRowId, Static, "0", {36, 21, 58, 8}, kRow},
};

} // namespace

// Neither a pop-up nor a child: a top-level window of its own, shown when
// created. The keypad window moves it beside itself when it opens it.
constexpr window::DialogTemplate kStackTemplate = {
    .name = "STACK",
    .caption = CORVEX_TRANSLATABLE("STACK", "Stack Viewer"),
    .styles = Visible | Caption | SysMenu,
    .rect = {81, 52, 101, 66},
    .controls = kControls,
};

} // namespace corvex::resources
