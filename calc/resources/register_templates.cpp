// SPDX-License-Identifier: MIT
#include "calc/resources/register_templates.h"

#include "calc/engine/register_count.h"
#include "calc/resources/resource_ids.h"

#include <array>
#include <string_view>

namespace corvex::resources {
namespace {

using namespace window::template_words;

constexpr std::string_view kRegisterNames[engine::kRegisterCount] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
    "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
};

// Where register k's button lies; the sizes differ a little from button to
// button, as the dialogs have always had them.
constexpr window::DuRect kRegisterRects[engine::kRegisterCount] = {
    {9, 24, 22, 12},   {9, 39, 21, 11},   {9, 52, 21, 12},   {9, 66, 21, 12},   {9, 80, 22, 12},
    {41, 24, 21, 12},  {41, 39, 22, 11},  {41, 52, 22, 12},  {41, 66, 23, 12},  {41, 80, 23, 12},
    {73, 24, 23, 12},  {73, 39, 23, 11},  {73, 52, 23, 12},  {73, 66, 22, 12},  {73, 80, 22, 12},
    {105, 24, 25, 12}, {105, 38, 26, 12}, {105, 52, 24, 12}, {105, 66, 25, 12}, {105, 80, 25, 12},
};

// The frames around the four columns, in template order.
constexpr int kFrameLefts[] = {102, 4, 36, 69};

constexpr std::size_t kControlCount = 3 + engine::kRegisterCount + std::size(kFrameLefts);

// The texts of one of the two dialogs, each marked in that dialog's context.
struct RegisterTexts {
    std::string_view label;
    std::string_view ok;
    std::string_view cancel;
};

// OK comes first, so it holds the focus when the dialog opens. The label
// starts the group that holds all twenty radio buttons.
constexpr std::array<window::ControlTemplate, kControlCount>
RegisterControls(RegisterTexts texts, window::ControlStyles labelAlign, int firstId) {
    std::array<window::ControlTemplate, kControlCount> c{};
    std::size_t n = 0;
    c[n++] = {kOkId, PushButton, texts.ok, {27, 104, 27, 14}, DefaultButton | TabStop};
    c[n++] = {kCancelId, PushButton, texts.cancel, {82, 104, 26, 14}, TabStop};
    c[n++] = {-1, Static, texts.label, {30, 7, 81, 8}, labelAlign | Group};
    for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k)
        c[n++] = {firstId + k, AutoRadioButton, kRegisterNames[k], kRegisterRects[k], TabStop};
    for (int left : kFrameLefts)
        c[n++] = {-1, BlackFrame, "", {left, 22, 30, 72}};
    return c;
}

constexpr auto kStoreControls =
    RegisterControls({CORVEX_TRANSLATABLE("STORE", "Store into register # :"),
                      CORVEX_TRANSLATABLE("STORE", "OK"), CORVEX_TRANSLATABLE("STORE", "Cancel")},
                     {}, kStoreFirstRegisterId);
constexpr auto kRecallControls =
    RegisterControls({CORVEX_TRANSLATABLE("RECALL", "Recall from register # :"),
                      CORVEX_TRANSLATABLE("RECALL", "OK"), CORVEX_TRANSLATABLE("RECALL", "Cancel")},
                     AlignCenter, kRecallFirstRegisterId);

constexpr window::DialogStyles kStyles = Popup | Caption | SysMenu | ModalFrame | SetFont;

} // namespace

constexpr window::DialogTemplate kStoreTemplate = {
    .name = "STORE",
    .caption = CORVEX_TRANSLATABLE("STORE", "Store"),
    .styles = kStyles,
    .rect = {59, 34, 136, 125},
    .font = {"System", 10},
    .controls = kStoreControls,
};

constexpr window::DialogTemplate kRecallTemplate = {
    .name = "RECALL",
    .caption = CORVEX_TRANSLATABLE("RECALL", "Recall"),
    .styles = kStyles,
    .rect = {84, 100, 136, 125},
    .font = {"System", 10},
    .controls = kRecallControls,
};

} // namespace corvex::resources
