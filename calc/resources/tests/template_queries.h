// SPDX-License-Identifier: MIT
#pragma once

// Small queries over templates, shared by the resource tests: what a user of
// a dialog would observe (which control gets the focus, which radio buttons
// go together), computed from the template data.

#include "platform/window/dialog_template.h"

#include <optional>
#include <string_view>
#include <vector>

namespace corvex::resources::testing {

inline bool TakesFocus(const window::ControlTemplate& c) {
    using K = window::ControlKind;
    bool focusable = c.kind == K::PushButton || c.kind == K::OwnerDrawButton ||
                     c.kind == K::AutoRadioButton || c.kind == K::Edit;
    return focusable && !c.styles.Has(window::ControlStyle::Disabled);
}

// The id of the control that holds the focus when the dialog opens.
inline std::optional<int> FirstFocusId(const window::DialogTemplate& t) {
    for (const auto& c : t.controls)
        if (TakesFocus(c))
            return c.id;
    return std::nullopt;
}

inline const window::ControlTemplate* FindControl(const window::DialogTemplate& t, int id) {
    for (const auto& c : t.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The radio buttons of each group, in template order. A group runs from a
// control marked Group to the control before the next one so marked.
inline std::vector<std::vector<int>> RadioGroups(const window::DialogTemplate& t) {
    std::vector<std::vector<int>> groups;
    bool open = false;
    for (const auto& c : t.controls) {
        if (c.styles.Has(window::ControlStyle::Group) || !open) {
            groups.emplace_back();
            open = true;
        }
        if (c.kind == window::ControlKind::AutoRadioButton)
            groups.back().push_back(c.id);
    }
    std::erase_if(groups, [](const auto& g) { return g.empty(); });
    return groups;
}

inline bool Inside(const window::DuRect& inner, const window::DuRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

inline bool Overlap(const window::DuRect& a, const window::DuRect& b) {
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

} // namespace corvex::resources::testing
