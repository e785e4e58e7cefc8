// SPDX-License-Identifier: MIT
// The keypad window's template as a user meets it: which key sends which id,
// where the focus starts, where Tab goes, which letters are mnemonics.

#include "calc/resources/keypad_template.h"
#include "calc/resources/resource_ids.h"
#include "calc/resources/tests/template_queries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace corvex::resources {
namespace {

using window::ControlKind;
using window::ControlStyle;

// Both button kinds count as keys: Enter and the square root are owner-drawn, the others are plain
// push buttons. Static fields such as the display are not keys.
bool IsKey(const window::ControlTemplate& c) {
    return c.kind == ControlKind::PushButton || c.kind == ControlKind::OwnerDrawButton;
}

TEST(KeypadTemplate, EveryKeySendsItsId) {
    // A label does not tell the id: the key that reads % sends 150, while 37, the character code
    // of '%', belongs to 1/x. The labels include their ampersands.
    const std::map<std::string_view, int> expected = {
        {".", 46},         {"0", 48},     {"1", 49},    {"2", 50},     {"3", 51},    {"4", 52},
        {"5", 53},         {"6", 54},     {"7", 55},    {"8", 56},     {"9", 57},    {"+", 43},
        {"-", 45},         {"*", 42},     {"/", 47},    {"1/x", 37},   {"chs", 39},  {"&eex", 69},
        {"<---", 8},       {"cos", 35},   {"tan", 34},  {"x<>y", 158}, {"sin", 208}, {"&Sto", 83},
        {"&Rcl", 82},      {"log", 36},   {"ln", 33},   {"%", 150},    {"x!", 151},  {"Shift", 154},
        {"&Prefs...", 80}, {"->hr", 203}, {"Clx", 246}, {"->rd", 215},
    };
    std::map<std::string_view, int> pushButtons;
    std::set<int> ownerDrawn;
    for (const auto& c : kKeypadTemplate.controls) {
        if (c.kind == ControlKind::PushButton) {
            // emplace keeps the first entry and drops a later one with the same text. Without this
            // check a second key with a repeated label would vanish from the map and the
            // comparison below could still pass.
            EXPECT_TRUE(pushButtons.emplace(c.text, c.id).second) << "two keys read " << c.text;
        }
        // Owner-drawn keys are identified by id alone; their template text is not checked.
        if (c.kind == ControlKind::OwnerDrawButton)
            ownerDrawn.insert(c.id);
    }
    EXPECT_EQ(pushButtons, expected);
    EXPECT_EQ(ownerDrawn, (std::set<int>{kEnterKeyId, kSquareRootKeyId}));
}

TEST(KeypadTemplate, FocusStartsOnTheDecimalPointAndTabVisitsEveryKey) {
    // FirstFocusId takes the first enabled focusable control in template order and ignores
    // TabStop, so moving another key ahead of the decimal point changes the starting focus.
    EXPECT_EQ(testing::FirstFocusId(kKeypadTemplate), kDecimalPointKeyId);
    std::vector<int> tabOrder;
    int keys = 0;
    for (const auto& c : kKeypadTemplate.controls) {
        if (IsKey(c)) {
            ++keys;
            EXPECT_TRUE(c.styles.Has(ControlStyle::TabStop)) << c.text;
            // No key is the default push button: Enter must reach the
            // accelerator table, not press a button.
            EXPECT_FALSE(c.styles.Has(ControlStyle::DefaultButton)) << c.text;
        }
        if (testing::TakesFocus(c) && c.styles.Has(ControlStyle::TabStop))
            tabOrder.push_back(c.id);
    }
    ASSERT_FALSE(tabOrder.empty());
    EXPECT_EQ(tabOrder.front(), kDecimalPointKeyId);
    // Since each key was found to be a tab stop, equal counts mean that no other control is one. A
    // disabled key also fails here, because TakesFocus rejects it and it never enters the list.
    EXPECT_EQ(static_cast<int>(tabOrder.size()), keys);
}

// Alt with these letters presses the keys through the dialog keyboard
// handling, since no accelerator holds Alt.
TEST(KeypadTemplate, MnemonicsAreEStoRclAndPrefs) {
    std::map<char, int> mnemonics;
    for (const auto& c : kKeypadTemplate.controls) {
        auto amp = c.text.find('&');
        // A trailing ampersand has no letter after it and is skipped, which also keeps the index
        // below inside the text.
        if (amp != std::string_view::npos && amp + 1 < c.text.size()) {
            EXPECT_TRUE(mnemonics.emplace(c.text[amp + 1], c.id).second) << c.text;
        }
    }
    // The letter keeps the case of the label, so "&eex" gives 'e' and "&Sto" gives 'S'. The four
    // ids are those the accelerator table gives for E, S, R and P pressed alone.
    EXPECT_EQ(mnemonics, (std::map<char, int>{{'e', 69}, {'S', 83}, {'R', 82}, {'P', 80}}));
}

TEST(KeypadTemplate, FieldsStartWithTheirTemplateTexts) {
    struct Case {
        int id;
        std::string_view text;
        ControlStyle alignment;
    };
    // CalcWindow::SetupWindow reads these five texts back and uses them as the first field
    // contents, so a change here changes what the keypad shows on opening. The two indicators
    // start as a single space, not as empty text.
    const Case cases[] = {
        {kDisplayId, "0", ControlStyle::AlignRight},
        {kAngleLabelId, "Degrees", ControlStyle::AlignCenter},
        {kTypeLabelId, "Fixed", ControlStyle::AlignCenter},
        {kShiftIndicatorId, " ", ControlStyle::AlignCenter},
        {kHypIndicatorId, " ", ControlStyle::AlignCenter},
    };
    for (const auto& c : cases) {
        const auto* control = testing::FindControl(kKeypadTemplate, c.id);
        // Stops the test before the null pointer is used; the remaining fields then go unchecked.
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->kind, ControlKind::Static) << c.id;
        EXPECT_EQ(control->text, c.text) << c.id;
        EXPECT_TRUE(control->styles.Has(c.alignment)) << c.id;
    }
}

TEST(KeypadTemplate, KeysLieInsideTheWindowAndNeverOverlap) {
    // Control positions count from the window's own corner, so only the size of the template's
    // rectangle matters here. A control may touch the edge: x plus width may equal the full 115.
    const window::DuRect client = {0, 0, kKeypadTemplate.rect.cx, kKeypadTemplate.rect.cy};
    std::set<int> ids;
    const auto& controls = kKeypadTemplate.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& a = controls[i];
        EXPECT_TRUE(testing::Inside(a.rect, client)) << a.id << " " << a.text;
        // Negative ids may repeat. The others must be unique because FindControl returns the first
        // match and would hide a second control.
        if (a.id >= 0) {
            EXPECT_TRUE(ids.insert(a.id).second) << "duplicate id " << a.id;
        }
        if (!IsKey(a))
            continue;
        // Starting after i compares each pair once and never a key with itself. Keys may share an
        // edge: one at x 0 with width 20 does not overlap one at x 20.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (IsKey(controls[j])) {
                EXPECT_FALSE(testing::Overlap(a.rect, controls[j].rect))
                    << a.text << " and " << controls[j].text;
            }
    }
}

TEST(KeypadTemplate, IsAFixedSizeWindowWithMenuAndSystemFont) {
    using window::DialogStyle;
    const auto& t = kKeypadTemplate;
    EXPECT_EQ(t.caption, "Corvex");
    // This must equal the name of kKeypadMenu, which the menu test checks against the same text.
    EXPECT_EQ(t.menu, "MENU_1");
    EXPECT_EQ(t.font.face, "System");
    EXPECT_EQ(t.font.pointSize, 10);
    EXPECT_EQ(t.rect.cx, 115);
    EXPECT_EQ(t.rect.cy, 213);
    for (auto s : {DialogStyle::Popup, DialogStyle::Visible, DialogStyle::Caption,
                   DialogStyle::SysMenu, DialogStyle::MinimizeBox, DialogStyle::SetFont})
        EXPECT_TRUE(t.styles.Has(s)) << int(s);
    // The keypad is a main window without a parent, shown modelessly by CalcApp, so it has neither
    // the frame of a modal dialog nor the child style.
    EXPECT_FALSE(t.styles.Has(DialogStyle::ModalFrame));
    EXPECT_FALSE(t.styles.Has(DialogStyle::Child));
}

} // namespace
} // namespace corvex::resources
