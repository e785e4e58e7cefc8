// SPDX-License-Identifier: MIT
// The templates built into real windows by the window layer: every control
// and menu command is there with its text, and the icon and bitmaps load.

#include "calc/resources/bitmaps.h"
#include "calc/resources/calc_resources.h"
#include "calc/resources/keypad_menu.h"
#include "calc/resources/resource_ids.h"
#include "platform/window/bitmap.h"
#include "platform/window/dialog.h"
#include "platform/window/resources.h"
#include "platform/window/tests/static_text_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace corvex::resources {
namespace {

// Opens the calculator's dialog templates as real windows and checks the widgets that result.
// SetUp installs the calculator's catalog before each test, because the template, bitmap and icon
// lookups here go by name alone and are handed no catalog. The tests then compare live widgets
// with the template data, check the longest run-time texts against their statics, and look up menu
// commands and images.
class BuiltTemplates : public ::testing::Test {
  protected:
    void SetUp() override { window::SetResources(CalcResources()); }
};

// Tries each widget class that shows text in turn. Any other widget, and null, gives a null
// QString, which compares equal to an empty one, so a control with an empty template text still
// matches.
QString TextOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

TEST_F(BuiltTemplates, EveryControlExistsWithItsText) {
    for (auto name : {"CALC", "ABOUT", "PREF", "EEKAMOUSE", "STACK", "STORE", "RECALL"}) {
        SCOPED_TRACE(name);
        const auto* t = window::FindDialogTemplate(name);
        ASSERT_NE(t, nullptr);
        auto* dialog = new window::Dialog(nullptr, *t);
        ASSERT_TRUE(dialog->Create());
        for (const auto& c : t->controls) {
            // Negative ids may repeat within a template, so they cannot pick out one widget.
            if (c.id < 0)
                continue;
            QWidget* w = dialog->Item(c.id);
            ASSERT_NE(w, nullptr) << c.id;
            // Owner-drawn faces and mnemonics are the layer's business; the
            // other texts show as written.
            if (c.kind != window::ControlKind::OwnerDrawButton &&
                c.text.find('&') == std::string_view::npos) {
                // The size is passed along because a string_view need not end in a zero byte.
                EXPECT_EQ(TextOf(w), QString::fromUtf8(c.text.data(), qsizetype(c.text.size())))
                    << c.id;
            }
        }
        dialog->Destroy();
    }
    // Lets events posted while the windows closed be delivered before the next test starts.
    QCoreApplication::processEvents();
}

TEST_F(BuiltTemplates, StaticsShowTheirWholeTextAtTheirLongest) {
    std::vector<const window::DialogTemplate*> templates;
    for (auto name : {"CALC", "ABOUT", "PREF", "EEKAMOUSE", "STACK", "STORE", "RECALL"})
        templates.push_back(window::FindDialogTemplate(name));
    // The display's longest text (17 characters) and the mode labels'.
    const QString longest = QStringLiteral("-1.234567890E+099");
    // These texts replace the template's own, which are shorter: a stack row starts as "0", and
    // measuring that would not show whether 17 characters fit.
    std::vector<window::testing::StaticContent> contents = {
        {"CALC", kDisplayId, longest},
        {"CALC", kAngleLabelId, QStringLiteral("Radians")},
        {"CALC", kTypeLabelId, QStringLiteral("Fixed")},
    };
    for (int row : {kStackDisplayRowId, kStackXRowId, kStackYRowId, kStackZRowId, kStackTRowId})
        contents.push_back({"STACK", row, longest});
    window::testing::ExpectStaticsShowTheirText(templates, contents);
}

TEST_F(BuiltTemplates, KeypadWindowCarriesItsMenu) {
    auto* keypad = new window::Dialog(nullptr, "Calc");
    ASSERT_TRUE(keypad->Create());
    // Right after Create each of these commands must be enabled and unchecked.
    for (int id : {kCopyCommandId, kPasteCommandId, kExitCommandId, kStackViewerCommandId,
                   kHelpIndexCommandId, kUsingHelpCommandId, kAboutCommandId}) {
        QAction* item = keypad->MenuItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->isEnabled()) << id;
        EXPECT_FALSE(item->isChecked()) << id;
    }
    EXPECT_NE(keypad->MenuPopup(2), nullptr) << "Help";
    keypad->Destroy();
    QCoreApplication::processEvents();
}

TEST_F(BuiltTemplates, BitmapsAndIconLoadByTheNamesTheKeypadUses) {
    for (auto name : {"sqr2", "uplin2", "dnlin2", "sqrdn", "sqrup", "entdn", "entup"})
        EXPECT_FALSE(window::LoadBitmap(name).isNull()) << name;
    // A null image has size 0 by 0, so the size check also proves that the icon loaded.
    EXPECT_EQ(window::LoadIcon("Calc").size(), QSize(32, 32));
}

} // namespace
} // namespace corvex::resources
