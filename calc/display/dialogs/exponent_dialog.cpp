// SPDX-License-Identifier: MIT
#include "calc/display/dialogs/exponent_dialog.h"

#include "calc/display/dialogs/show_refusal.h"
#include "calc/resources/exponent_template.h"

namespace corvex::display {

ExponentDialog::ExponentDialog(engine::CalcEngine& engine, window::Dialog* parent)
    : window::Dialog(parent, resources::kExponentTemplate), form_(engine) {}

void ExponentDialog::SetupWindow() {
    // The field has no label of its own beside "EEX:"; a screen reader
    // announces what it asks for.
    if (QWidget* field = Item(resources::kExponentFieldId))
        field->setAccessibleName(QStringLiteral("power of ten"));
}

bool ExponentDialog::CanClose() {
    // At most the field's first three characters are read, one byte each: a
    // character outside Latin-1 reads as '?', which ends the number.
    const QByteArray field = ItemText(resources::kExponentFieldId)
                                 .left(static_cast<qsizetype>(ExponentForm::kReadLength))
                                 .toLatin1();
    if (const auto refusal = form_.CloseCheck(
            std::string_view(field.constData(), static_cast<size_t>(field.size())))) {
        ShowRefusal(*this, *refusal);
        return false;
    }
    return true;
}

} // namespace corvex::display
