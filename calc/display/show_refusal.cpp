// SPDX-License-Identifier: MIT
#include "calc/display/show_refusal.h"

namespace corvex {

// Turns a refusal's engine-side strings and icon into their window-layer forms and shows them in a
// message box owned by the dialog.
window::MessageIcon WindowIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return window::MessageIcon::Stop;
    case MessageIcon::Exclamation:
        return window::MessageIcon::Exclamation;
    case MessageIcon::Information:
        return window::MessageIcon::Information;
    }
    return window::MessageIcon::None;
}

void ShowRefusal(window::Dialog& dialog, const Refusal& refusal) {
    auto text = [](std::string_view s) {
        // The length goes along because a string_view need not end in a null.
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    dialog.MessageBox(text(refusal.text), text(refusal.caption), WindowIcon(refusal.icon));
}

} // namespace corvex
