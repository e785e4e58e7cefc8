// SPDX-License-Identifier: MIT
// A dialog's controls by their place in the template, and their texts.

#include "platform/window/controls.h"
#include "platform/window/dialog_internals.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace corvex::window {

// Reaches a dialog's controls by their index in the item list and reads or changes their texts. An
// index out of range yields null, which reading turns into an empty string and writing into no
// action. Writing picks the setter by the widget's Qt class.
int Dialog::ItemCount() const {
    return static_cast<int>(in_->items.size());
}

QWidget* Dialog::ItemAt(int index) const {
    if (index < 0 || index >= ItemCount())
        return nullptr;
    // Also null for an index in range once the widget is gone, since the slot holds a QPointer.
    return in_->items[static_cast<size_t>(index)].widget;
}

QString Dialog::ItemTextAt(int index) const {
    QWidget* w = ItemAt(index);
    return w ? DialogInternals::TextOf(w) : QString();
}

void Dialog::LimitText(int id, int chars) {
    auto* line = qobject_cast<QLineEdit*>(Item(id));
    if (!line)
        return;
    if (auto* rule = dynamic_cast<EditValidator*>(const_cast<QValidator*>(line->validator())))
        rule->ScrollSideways();
    // A limit of 0 or less becomes 1, and Qt cuts text that is already longer.
    line->setMaxLength(std::max(chars, 1));
}

void Dialog::SetItemTextAt(int index, const QString& text) {
    QWidget* w = ItemAt(index);
    if (!w)
        return;
    const ControlTemplate& control = *in_->items[static_cast<size_t>(index)].control;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (control.kind == ControlKind::Static)
            DialogInternals::SetLabelText(label, control, text);
        else
            label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
        // setText derives a shortcut from an "&" in the text, so it is cleared afterwards;
        // mnemonics belong to the dialog's own key handling.
        button->setShortcut(QKeySequence());
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    }
}

} // namespace corvex::window
