// SPDX-License-Identifier: MIT
// The calculator's help document: a well-formed page whose links all lead
// somewhere, and which names every key of the keypad and every menu item.
#include "calc/resources/keypad_menu.h"
#include "calc/resources/keypad_template.h"

#include "desktop/tests/help_document.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace corvex {
namespace {

using testing::HelpDocument;

// A label as the user reads it: without the mnemonic marks.
QString Shown(std::string_view label) {
    QString s = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    s.remove(QLatin1Char('&'));
    return s;
}

TEST(HelpDocument, IsWellFormedAndEveryLinkHasItsAnchor) {
    const HelpDocument doc = testing::ReadHelpDocument();
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    EXPECT_FALSE(doc.links.isEmpty());
    for (const QString& link : doc.links) {
        EXPECT_TRUE(doc.anchors.contains(link)) << "no anchor for #" << link.toStdString();
    }
    // The contents list reaches every section.
    for (const QString& anchor : doc.anchors) {
        EXPECT_TRUE(doc.links.contains(anchor)) << "nothing links to #" << anchor.toStdString();
    }
}

TEST(HelpDocument, NamesEveryKeyOfTheKeypad) {
    const HelpDocument doc = testing::ReadHelpDocument();
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    for (const window::ControlTemplate& control : resources::kKeypadTemplate.controls) {
        // The two keys whose faces are drawn carry no legend of their own.
        if (control.kind != window::ControlKind::PushButton) {
            continue;
        }
        const QString legend = Shown(control.text);
        EXPECT_TRUE(doc.text.contains(legend)) << "key " << legend.toStdString();
    }
    EXPECT_TRUE(doc.text.contains(QStringLiteral("ENTER")));
}

TEST(HelpDocument, NamesEveryMenuItem) {
    const HelpDocument doc = testing::ReadHelpDocument();
    ASSERT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    for (const window::MenuItemTemplate& popup : resources::kKeypadMenu.popups) {
        EXPECT_TRUE(doc.text.contains(Shown(popup.text))) << Shown(popup.text).toStdString();
        for (const window::MenuItemTemplate& item : popup.items) {
            if (item.flags.Has(window::MenuItemFlag::Separator)) {
                continue;
            }
            EXPECT_TRUE(doc.text.contains(Shown(item.text))) << Shown(item.text).toStdString();
        }
    }
}

} // namespace
} // namespace corvex
