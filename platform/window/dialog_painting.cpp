// SPDX-License-Identifier: MIT
// A dialog's ground and the colours of its controls, as its ColorsFor()
// gives them.

#include "platform/window/dialog_internals.h"

#include <QPainter>
#include <QPalette>

namespace corvex::window {

// Asks the dialog for its colours, paints the client area's ground with them and puts them into
// the palettes of its controls. A colour the dialog leaves unset falls back to the palette. The
// ground goes down before the dialog's own Paint(), which therefore draws on top of it.
void DialogInternals::ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ControlColors colors = owner_->ColorsFor(ColorTarget::Dialog);
    painter.fillRect(rect(), colors.ground ? *colors.ground : palette().color(QPalette::Window));
    painter.save();
    owner_->Paint(painter);
    painter.restore();
}

void DialogInternals::ApplyColors(QWidget* w, ControlKind kind) {
    ColorTarget target;
    switch (kind) {
    case ControlKind::Static:
        target = ColorTarget::Static;
        break;
    case ControlKind::Edit:
        target = ColorTarget::Edit;
        break;
    case ControlKind::PushButton:
    case ControlKind::AutoRadioButton:
    case ControlKind::GroupBox:
        target = ColorTarget::Button;
        break;
    // The remaining kinds, such as Icon or OwnerDrawButton, keep their palette untouched.
    default:
        return;
    }
    const ControlColors colors = owner->ColorsFor(target);
    // Starts from the widget's present palette, so a colour not given stays as it was.
    QPalette pal = w->palette();
    if (target == ColorTarget::Static) {
        if (colors.ground) {
            pal.setColor(QPalette::Window, *colors.ground);
            // Without this a plain widget doesn't fill its own ground, and the Window colour
            // wouldn't show.
            w->setAutoFillBackground(true);
        }
        if (colors.text)
            pal.setColor(QPalette::WindowText, *colors.text);
    } else if (target == ColorTarget::Edit) {
        if (colors.ground)
            pal.setColor(QPalette::Base, *colors.ground);
        if (colors.text)
            pal.setColor(QPalette::Text, *colors.text);
    } else if (colors.text) {
        // Buttons take only the text colour; a ground given for them is ignored.
        pal.setColor(kind == ControlKind::PushButton ? QPalette::ButtonText : QPalette::WindowText,
                     *colors.text);
    }
    w->setPalette(pal);
}

} // namespace corvex::window
