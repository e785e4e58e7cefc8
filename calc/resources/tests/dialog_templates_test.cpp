// SPDX-License-Identifier: MIT
// The calculator's dialogs as a user meets them: captions, where the focus
// starts, the default button, which radio buttons go together, and that every
// control lies inside its dialog.

#include "calc/engine/register_count.h"
#include "calc/resources/about_template.h"
#include "calc/resources/exponent_template.h"
#include "calc/resources/key_delay_template.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/prefs_template.h"
#include "calc/resources/register_templates.h"
#include "calc/resources/resource_ids.h"
#include "calc/resources/stack_template.h"
#include "calc/resources/tests/template_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace corvex::resources {
namespace {

using window::ControlKind;
using window::ControlStyle;
using window::DialogStyle;
using window::DialogStyles;

// Checks the dialog templates purely as data, with no window or catalog involved. Most tests walk
// a table of expected cases, each holding a reference to a template, and use the shared queries to
// work out focus, radio groups and containment from the order and rectangles of the controls. This
// list serves the layout test, which applies the same rule to every template in it; a new dialog
// has to be added here to be covered.
const window::DialogTemplate* const kAll[] = {
    &kKeypadTemplate,   &kKeyDelayTemplate, &kAboutTemplate, &kPrefsTemplate,
    &kExponentTemplate, &kStackTemplate,    &kStoreTemplate, &kRecallTemplate,
};

// Compares each template field by field with values written out here, so a change to a dialog's
// place, size, style or font must be made in both places. The keypad's template is not in this
// table.
TEST(DialogTemplates, HaveTheirCaptionsPlacesAndFonts) {
    // The styles shared by the dialogs with a modal frame; those that name a font add SetFont to
    // them.
    constexpr DialogStyles kModal =
        DialogStyle::Popup | DialogStyle::Caption | DialogStyle::SysMenu | DialogStyle::ModalFrame;
    struct Case {
        const window::DialogTemplate& t;
        std::string_view name, caption;
        window::DuRect rect;
        DialogStyles styles;
        std::string_view font;
    };
    const Case cases[] = {
        {kKeyDelayTemplate, "DELAYDLG", "", {236, 170, 1, 1}, DialogStyle::Child, ""},
        {kAboutTemplate,
         "ABOUT",
         "About Corvex    ",
         {11, 40, 234, 145},
         kModal | DialogStyle::SetFont,
         "System"},
        {kPrefsTemplate, "PREF", "Preferences", {20, 26, 141, 124}, kModal, ""},
        {kExponentTemplate, "EEKAMOUSE", "X times 10 to the ...", {102, 88, 92, 51}, kModal, ""},
        {kStackTemplate,
         "STACK",
         "Stack Viewer",
         {81, 52, 101, 66},
         DialogStyle::Visible | DialogStyle::Caption | DialogStyle::SysMenu,
         ""},
        {kStoreTemplate,
         "STORE",
         "Store",
         {59, 34, 136, 125},
         kModal | DialogStyle::SetFont,
         "System"},
        {kRecallTemplate,
         "RECALL",
         "Recall",
         {84, 100, 136, 125},
         kModal | DialogStyle::SetFont,
         "System"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(c.t.name, c.name);
        EXPECT_EQ(c.t.caption, c.caption);
        EXPECT_EQ(c.t.rect.x, c.rect.x);
        EXPECT_EQ(c.t.rect.y, c.rect.y);
        EXPECT_EQ(c.t.rect.cx, c.rect.cx);
        EXPECT_EQ(c.t.rect.cy, c.rect.cy);
        EXPECT_EQ(c.t.styles, c.styles);
        EXPECT_EQ(c.t.font.face, c.font);
        // Face and size go together: a template naming "System" must ask for 10 points, and one
        // with no face must leave the size at 0.
        EXPECT_EQ(c.t.font.pointSize, c.font.empty() ? 0 : 10);
        EXPECT_TRUE(c.t.menu.empty());
    }
    // With no controls, this template passes the layout test below without a single rectangle
    // being checked.
    EXPECT_TRUE(kKeyDelayTemplate.controls.empty());
}

TEST(DialogTemplates, FocusStartsWhereTheUserTypesAndEnterMeansOk) {
    // An empty optional is itself an expectation: the template must have no control that takes the
    // focus, or no default button.
    struct Case {
        const window::DialogTemplate& t;
        std::optional<int> focus;
        std::optional<int> defaultButton;
    };
    const Case cases[] = {
        {kKeypadTemplate, kDecimalPointKeyId, std::nullopt},
        {kAboutTemplate, kOkId, std::nullopt},
        {kPrefsTemplate, kPrefsDigitsId, kOkId},
        {kExponentTemplate, kExponentFieldId, kOkId},
        {kStackTemplate, std::nullopt, std::nullopt},
        {kStoreTemplate, kOkId, kOkId},
        {kRecallTemplate, kOkId, kOkId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.t.name));
        // The focus goes to the first enabled button, radio button or edit field in template
        // order, so reordering controls can move it. In the preferences the digits field must
        // therefore come before the radio buttons.
        EXPECT_EQ(testing::FirstFocusId(c.t), c.focus);
        std::optional<int> def;
        for (const auto& control : c.t.controls)
            if (control.styles.Has(ControlStyle::DefaultButton)) {
                // Tests whether an earlier button was recorded, not the value of its id.
                EXPECT_FALSE(def) << "two default buttons";
                def = control.id;
            }
        EXPECT_EQ(def, c.defaultButton);
    }
}

TEST(DialogTemplates, RadioButtonsFormTheirGroups) {
    std::vector<int> store, recall;
    // Register ids run consecutively from the first one, so register 7 has the first id plus 7.
    for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k) {
        store.push_back(kStoreFirstRegisterId + k);
        recall.push_back(kRecallFirstRegisterId + k);
    }
    struct Case {
        const window::DialogTemplate& t;
        std::vector<std::vector<int>> groups;
    };
    const Case cases[] = {
        {kPrefsTemplate,
         {{kPrefsFixedId, kPrefsSciId}, {kPrefsDegreesId, kPrefsRadiansId, kPrefsHmsId}}},
        {kStoreTemplate, {store}},
        {kRecallTemplate, {recall}},
    };
    // The comparison covers the order of the groups and of the ids within them. Groups without
    // radio buttons are dropped by the query, so other controls marked Group do not disturb the
    // result.
    for (const auto& c : cases)
        EXPECT_EQ(testing::RadioGroups(c.t), c.groups) << c.t.name;
}

TEST(DialogTemplates, ControlsLieInsideTheirDialogWithDistinctIds) {
    for (const auto* t : kAll) {
        SCOPED_TRACE(std::string(t->name));
        // Control rectangles count from the dialog's own corner, so its position is left out and
        // only its size kept. For the About dialog at 11, 40 the bounds are 0, 0, 234, 145, and a
        // control may end exactly at 234.
        const window::DuRect client = {0, 0, t->rect.cx, t->rect.cy};
        std::set<int> ids;
        for (const auto& c : t->controls) {
            EXPECT_TRUE(testing::Inside(c.rect, client)) << c.id << " " << c.text;
            // Controls with negative ids are exempt and may share one.
            if (c.id >= 0) {
                EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id " << c.id;
            }
        }
    }
}

// Register k is labelled with its two digits and lies in the framed column
// k / 5, at row k % 5 counted from the top.
TEST(RegisterDialogs, ShowTwentyRegistersInFourFramedColumns) {
    struct Case {
        const window::DialogTemplate& t;
        int firstId;
        std::string_view label;
        // The empty value stands for a caption that is not centred.
        ControlStyle alignment;
    };
    const Case cases[] = {
        {kStoreTemplate, kStoreFirstRegisterId, "Store into register # :", {}},
        {kRecallTemplate, kRecallFirstRegisterId,
         "Recall from register # :", ControlStyle::AlignCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.t.name));
        std::vector<window::DuRect> frames;
        const window::ControlTemplate* label = nullptr;
        for (const auto& control : c.t.controls) {
            if (control.kind == ControlKind::BlackFrame)
                frames.push_back(control.rect);
            // If a template had several statics, the last would be the one compared with the
            // caption.
            if (control.kind == ControlKind::Static)
                label = &control;
        }
        ASSERT_EQ(frames.size(), 4u);
        // Sorting by left edge makes the index the column number, whatever order the template
        // lists the frames in.
        std::sort(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.x < b.x; });
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.label);
        // Both sides reduce to a yes or no on centring, so other styles on the caption do not
        // matter.
        EXPECT_EQ(label->styles.Has(ControlStyle::AlignCenter),
                  c.alignment == ControlStyle::AlignCenter);
        EXPECT_EQ(testing::FindControl(c.t, kOkId)->text, "OK");
        EXPECT_EQ(testing::FindControl(c.t, kCancelId)->text, "Cancel");
        for (int k = 0; k < static_cast<int>(engine::kRegisterCount); ++k) {
            const auto* button = testing::FindControl(c.t, c.firstId + k);
            ASSERT_NE(button, nullptr) << k;
            // Room for two digits and the closing zero, enough for registers 00 to 19.
            char name[3];
            std::snprintf(name, sizeof name, "%02d", k);
            EXPECT_EQ(button->text, name);
            EXPECT_EQ(button->kind, ControlKind::AutoRadioButton);
            EXPECT_TRUE(button->styles.Has(ControlStyle::TabStop));
            // Register 7 belongs in frame 7 / 5 = 1, the second from the left.
            EXPECT_TRUE(testing::Inside(button->rect, frames[k / 5])) << k;
            // The top button of a column has none above it to compare with: register 5 starts the
            // second column and is skipped, while register 7 must lie strictly below register 6.
            if (k % 5 != 0) {
                EXPECT_GT(button->rect.y, testing::FindControl(c.t, c.firstId + k - 1)->rect.y)
                    << k;
            }
        }
    }
}

// Each value of the Stack Viewer sits on the line of its label, right-aligned.
TEST(StackViewerTemplate, EachRowShowsItsValueBesideItsLabel) {
    struct Case {
        std::string_view label;
        int valueId;
    };
    // Listed from top to bottom, since the loop requires each label to lie below the one before.
    const Case rows[] = {
        {"Last X:", kStackXRowId}, {"T:", kStackTRowId},       {"Z:", kStackZRowId},
        {"Y:", kStackYRowId},      {"X:", kStackDisplayRowId},
    };
    // Below any valid coordinate, so a first label at y = 0 still passes.
    int previousY = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.label));
        const window::ControlTemplate* label = nullptr;
        for (const auto& c : kStackTemplate.controls)
            if (c.text == row.label)
                label = &c;
        const auto* value = testing::FindControl(kStackTemplate, row.valueId);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->rect.y, label->rect.y);
        // The value may touch its label but not overlap it: a label at x = 5 that is 30 wide
        // allows a value from x = 35 on.
        EXPECT_GT(value->rect.x, label->rect.x + label->rect.cx - 1);
        EXPECT_GT(label->rect.y, previousY) << "rows run top to bottom";
        previousY = label->rect.y;
        EXPECT_EQ(value->text, "0");
        EXPECT_TRUE(value->styles.Has(ControlStyle::AlignRight));
    }
}

// The two number fields do not scroll sideways, so they take only what fits.
TEST(DialogTemplates, NumberFieldsStartWithTheirDefaults) {
    struct Case {
        const window::DialogTemplate& t;
        int id;
        std::string_view text;
    };
    const Case cases[] = {
        {kPrefsTemplate, kPrefsDigitsId, "4"},
        {kExponentTemplate, kExponentFieldId, "2"},
    };
    for (const auto& c : cases) {
        const auto* field = testing::FindControl(c.t, c.id);
        // Ends the test here if the field is missing, since the checks below read through the
        // pointer.
        ASSERT_NE(field, nullptr) << c.t.name;
        EXPECT_EQ(field->kind, ControlKind::Edit);
        EXPECT_EQ(field->text, c.text);
        EXPECT_FALSE(field->styles.Has(ControlStyle::AutoHScroll)) << c.t.name;
        EXPECT_TRUE(field->styles.Has(ControlStyle::Border)) << c.t.name;
    }
}

} // namespace
} // namespace corvex::resources
