// SPDX-License-Identifier: MIT
#include "install/progdde/progdde.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

using namespace corvex;
using namespace corvex::install;

// Writes the window setting to a temporary drive C and compares the whole progman.ini with the
// value worked out from the primary screen. It needs a QGuiApplication, since a plain
// QCoreApplication has no screens.
TEST(ScreenSizeTest, TheWindowValueFollowsTheDisplay) {
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_NE(size, QSize(640, 480)); // the test screen differs from the fallback

    QTemporaryDir dir;
    dos::DriveMap drives;
    drives.Set('C', dir.path().toStdString());
    dos::DosServices dos(drives, dir.path().toStdString());
    ProgddeOptions options;
    // The options hold only a pointer, so dos is declared before progdde and outlives it.
    options.dos = &dos;
    Progdde progdde(options);
    ASSERT_TRUE(progdde.PmWindowSetting());
    QFile ini(dir.path() + "/WINDOWS/progman.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().toStdString(),
              "[Settings]\nWindow=" + WindowSettingValue(size.width(), size.height()) + "\n");
}

} // namespace
