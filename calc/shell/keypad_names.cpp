// SPDX-License-Identifier: MIT
#include "calc/shell/keypad_names.h"

#include "calc/engine/command_table.h"
#include "calc/resources/resource_ids.h"
#include "platform/translations/translations.h"

#include <QWidget>

namespace corvex::shell {
namespace {

// The fields of the keypad; its keys are named by the command table.
struct FieldName {
    int id;
    std::string_view name;
};
constexpr FieldName kFieldNames[] = {
    {resources::kDisplayId, CORVEX_TRANSLATABLE("Keypad", "display")},
    {resources::kHypIndicatorId, CORVEX_TRANSLATABLE("Keypad", "HYP indicator")},
    {resources::kShiftIndicatorId, CORVEX_TRANSLATABLE("Keypad", "SHIFT indicator")},
    {resources::kAngleLabelId, CORVEX_TRANSLATABLE("Keypad", "angle mode")},
    {resources::kTypeLabelId, CORVEX_TRANSLATABLE("Keypad", "display type")},
};

void Name(window::Dialog& keypad, int id, std::string_view name, std::string_view shifted) {
    if (QWidget* w = keypad.Item(id)) {
        // In the user's language: the names are marked in the context
        // "Keypad" (a digit's name is itself).
        w->setAccessibleName(translations::Translate("Keypad", name));
        w->setAccessibleDescription(translations::Translate("Keypad", shifted));
    }
}

} // namespace

void NameKeypadControls(window::Dialog& keypad) {
    for (const engine::CalcCommand& c : engine::CalcCommands()) {
        Name(keypad, static_cast<int>(c.id), c.spoken, c.spokenShifted);
    }
    for (const FieldName& f : kFieldNames) {
        Name(keypad, f.id, f.name, "");
    }
}

} // namespace corvex::shell
