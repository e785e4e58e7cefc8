// SPDX-License-Identifier: MIT
// The catalog answers every name the program asks for, whatever its case,
// and every named image loads.

#include "calc/resources/calc_resources.h"
#include "calc/resources/tests/template_queries.h"
#include "platform/dos/ascii.h"

#include <QImage>
#include <gtest/gtest.h>

#include <span>

namespace corvex::resources {
namespace {

using dos::EqualIgnoringCase;

// Looks resources up in the catalog data directly, without opening a window, and checks that the
// names asked for are present and unambiguous. Both finders scan to the end instead of stopping at
// the first match, so that a second resource whose name differs only in case is reported. The
// tests then follow the names stored inside the data: the keypad's menu, and the icon that each
// icon control gives as its text.
template <typename T>
const T* Find(std::span<const T* const> items, std::string_view name) {
    const T* found = nullptr;
    for (const T* item : items)
        if (EqualIgnoringCase(item->name, name)) {
            EXPECT_EQ(found, nullptr) << "two resources named " << name;
            found = item;
        }
    return found;
}

// Images are stored by value, so the result points into the catalog's own array.
const window::BitmapResource* FindImage(std::span<const window::BitmapResource> items,
                                        std::string_view name) {
    const window::BitmapResource* found = nullptr;
    for (const auto& item : items)
        if (EqualIgnoringCase(item.name, name)) {
            EXPECT_EQ(found, nullptr) << "two images named " << name;
            found = &item;
        }
    return found;
}

TEST(CalcResources, AnswerTheNamesTheProgramUses) {
    const auto& r = CalcResources();
    for (auto name : {"Calc", "DELAYDLG", "ABOUT", "PREF", "EEKAMOUSE", "STACK", "STORE", "RECALL"})
        EXPECT_NE(Find(r.dialogs, name), nullptr) << name;
    EXPECT_NE(Find(r.accelerators, "CALC"), nullptr);
    // Lower case here and "Calc" above must both match, which exercises the case-blind comparison.
    const auto* keypad = Find(r.dialogs, "calc");
    ASSERT_NE(keypad, nullptr);
    EXPECT_NE(Find(r.menus, keypad->menu), nullptr) << "the keypad's menu";

    for (auto name : {"sqr2", "uplin2", "dnlin2", "sqrdn", "sqrup", "entdn", "entup"}) {
        const auto* bitmap = FindImage(r.bitmaps, name);
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_FALSE(QImage(bitmap->xpm).isNull()) << name;
    }
    // An exact count, so adding a bitmap means updating this number and the name list above.
    EXPECT_EQ(r.bitmaps.size(), 7u);
    const auto* icon = FindImage(r.icons, "Calc");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(QImage(icon->xpm).isNull());
}

// Icon controls name their icon by text; each must resolve.
TEST(CalcResources, IconControlsNameAnIcon) {
    const auto& r = CalcResources();
    int icons = 0;
    for (const auto* dialog : r.dialogs)
        for (const auto& c : dialog->controls)
            if (c.kind == window::ControlKind::Icon) {
                ++icons;
                EXPECT_NE(FindImage(r.icons, c.text), nullptr) << dialog->name << " " << c.text;
            }
    // Without this the test would pass on a catalog that has no icon controls at all.
    EXPECT_GT(icons, 0);
}

} // namespace
} // namespace corvex::resources
