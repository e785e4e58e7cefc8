// SPDX-License-Identifier: MIT
#include "calc/shell/keypad_names.h"

#include "calc/engine/command_table.h"
#include "calc/resources/resource_ids.h"

#include <QWidget>

namespace corvex::shell {
namespace {

// The fields of the keypad; its keys are named by the command table.
struct FieldName {
    int id;
    std::string_view name;
};
constexpr FieldName kFieldNames[] = {
    {resources::kDisplayId, "display"},
    {resources::kHypIndicatorId, "HYP indicator"},
    {resources::kShiftIndicatorId, "SHIFT indicator"},
    {resources::kAngleLabelId, "angle mode"},
    {resources::kTypeLabelId, "display type"},
};

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void Name(window::Dialog& keypad, int id, std::string_view name, std::string_view shifted) {
    if (QWidget* w = keypad.Item(id)) {
        w->setAccessibleName(ToQString(name));
        w->setAccessibleDescription(ToQString(shifted));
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
