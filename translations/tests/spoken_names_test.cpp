// SPDX-License-Identifier: MIT
// The names assistive technology reads for the keypad's keys and fields, in
// the language of each shipped catalogue: every named control's name is the
// catalogue's translation of its English one, and English stays as written.

#include "calc/engine/command_id.h"
#include "calc/resources/calc_resources.h"
#include "calc/resources/resource_ids.h"
#include "calc/shell/keypad_names.h"
#include "platform/window/dialog.h"
#include "platform/window/resources.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace corvex {
namespace {

// The keypad's names with `translator` installed (none: English).
std::map<int, QString> SpokenNames(QTranslator* translator) {
    if (translator)
        QCoreApplication::installTranslator(translator);
    window::SetResources(resources::CalcResources());
    auto* keypad = new window::Dialog(nullptr, "CALC");
    EXPECT_TRUE(keypad->Create());
    shell::NameKeypadControls(*keypad);
    std::map<int, QString> names;
    for (int id : {int(engine::CommandId::Multiply), int(engine::CommandId::SquareRoot),
                   resources::kDisplayId})
        names[id] = keypad->Item(id) ? keypad->Item(id)->accessibleName() : QString();
    keypad->Destroy();
    QCoreApplication::processEvents();
    if (translator)
        QCoreApplication::removeTranslator(translator);
    return names;
}

TEST(SpokenNames, FollowTheCatalogue) {
    const std::map<int, QString> english = SpokenNames(nullptr);
    EXPECT_EQ(english.at(int(engine::CommandId::Multiply)), QStringLiteral("times"));
    EXPECT_EQ(english.at(int(engine::CommandId::SquareRoot)), QStringLiteral("square root"));
    EXPECT_EQ(english.at(resources::kDisplayId), QStringLiteral("display"));
    const QDir built(QStringLiteral(CORVEX_QM_DIR));
    QTranslator german;
    ASSERT_TRUE(german.load(built.filePath(QStringLiteral("corvex_de.qm"))));
    const std::map<int, QString> names = SpokenNames(&german);
    EXPECT_EQ(names.at(int(engine::CommandId::Multiply)), QStringLiteral("mal"));
    EXPECT_EQ(names.at(int(engine::CommandId::SquareRoot)), QStringLiteral("Quadratwurzel"));
    EXPECT_EQ(names.at(resources::kDisplayId), QStringLiteral("Anzeige"));
}

} // namespace
} // namespace corvex
