// SPDX-License-Identifier: MIT
// The keypad's menu bar as a user sees it: pop-ups, items, their commands.

#include "calc/resources/keypad_menu.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/tests/template_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvex::resources {
namespace {

using window::MenuItemFlag;

// A pop-up written as "text=id" items, "-" for a separator.
std::vector<std::string> Items(const window::MenuItemTemplate& popup) {
    // A separator's own text and id are dropped, so the expected lists do not depend on what the
    // template stores there.
    std::vector<std::string> out;
    for (const auto& item : popup.items)
        out.push_back(item.flags.Has(MenuItemFlag::Separator)
                          ? "-"
                          : std::string(item.text) + "=" + std::to_string(item.id));
    return out;
}

TEST(KeypadMenu, HasDataUserAndHelpAtTheRightEnd) {
    EXPECT_EQ(kKeypadMenu.name, "MENU_1");
    // This has to stop the test, since the loop below indexes the pop-ups by position and would
    // read past the end if there were fewer than three.
    ASSERT_EQ(kKeypadMenu.popups.size(), 3u);
    struct Case {
        std::string_view title;
        std::vector<std::string> items;
        bool rightEnd;
    };
    // Texts are compared with their ampersands, so moving a mnemonic fails too: "E&xit" is not
    // "&Exit". The order of the rows is the order on the menu bar.
    const Case cases[] = {
        {"&Data",
         {"&Copy to Clipboard=501", "&Paste from Clipboard=502", "-", "E&xit=24340"},
         false},
        {"&User", {"&Stack Viewer...=415"}, false},
        {"&Help", {"&Index=901", "&Using help=905", "-", "&About...=65"}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& popup = kKeypadMenu.popups[i];
        EXPECT_EQ(popup.text, cases[i].title);
        EXPECT_EQ(Items(popup), cases[i].items) << cases[i].title;
        EXPECT_EQ(popup.flags.Has(MenuItemFlag::RightJustify), cases[i].rightEnd) << cases[i].title;
    }
}

TEST(KeypadMenu, ItemsStartEnabledUncheckedAndClashWithNoKey) {
    for (const auto& popup : kKeypadMenu.popups)
        for (const auto& item : popup.items) {
            EXPECT_FALSE(item.flags.Has(MenuItemFlag::Grayed)) << item.text;
            EXPECT_FALSE(item.flags.Has(MenuItemFlag::Checked)) << item.text;
            // Items lists one level only, so a nested pop-up would not show its contents in the
            // test above; this rules such pop-ups out.
            EXPECT_TRUE(item.items.empty()) << item.text;
            // Commands are answered by id, so an item sharing a control's id could not be told
            // from that key. Separators send no command, and their ids are not checked.
            if (!item.flags.Has(MenuItemFlag::Separator)) {
                EXPECT_EQ(testing::FindControl(kKeypadTemplate, item.id), nullptr)
                    << item.text << " has the id of a keypad control";
            }
        }
}

} // namespace
} // namespace corvex::resources
