// SPDX-License-Identifier: MIT
// The start-up warm-ups in the order the program uses them: fonts before the
// application object, the session bus after it. Whatever the threads did, the
// toolkit must then resolve fonts and reach the bus as usual.

#include "platform/window/font_warm_up.h"
#include "platform/window/session_bus_warm_up.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace corvex::window {
namespace {

std::optional<SessionBusWarmUp> g_bus;

TEST(WarmUp, TheDefaultFontResolvesToAnInstalledFamily) {
    const QString family = QFontInfo(QApplication::font()).family();
    ASSERT_FALSE(family.isEmpty());
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
}

TEST(WarmUp, WidgetsWithTextsAreBuiltWhileTheBusConnects) {
    g_bus.emplace();
    QLabel label(QStringLiteral("0"));
    label.setAccessibleName(QStringLiteral("display"));
    label.show();
    g_bus.reset(); // waits for the connection
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    EXPECT_TRUE(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
}

} // namespace
} // namespace corvex::window

int main(int argc, char** argv) {
    corvex::window::FontWarmUp fonts;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
