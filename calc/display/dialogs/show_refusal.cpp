// SPDX-License-Identifier: MIT
#include "calc/display/dialogs/show_refusal.h"

#include "platform/translations/translations.h"

namespace corvex::display {

// Shows a form's refusal as a message box owned by the dialog, mapping the engine's icon to the
// window layer's and translating text and caption on the way.
window::MessageIcon WindowIcon(engine::MessageIcon icon) {
    switch (icon) {
    case engine::MessageIcon::Stop:
        return window::MessageIcon::Stop;
    case engine::MessageIcon::Exclamation:
        return window::MessageIcon::Exclamation;
    case engine::MessageIcon::Information:
        return window::MessageIcon::Information;
    }
    // A value outside the three named icons gives a box without one.
    return window::MessageIcon::None;
}

void ShowRefusal(window::Dialog& dialog, const Refusal& refusal) {
    dialog.MessageBox(translations::Translate(kRefusalContext, refusal.text),
                      translations::Translate(kRefusalContext, refusal.caption),
                      WindowIcon(refusal.icon));
}

} // namespace corvex::display
