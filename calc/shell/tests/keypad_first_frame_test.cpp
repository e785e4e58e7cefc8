// SPDX-License-Identifier: MIT
// What the keypad's first frame costs the program: drawing it reads no
// picture from a file, so the toolkit loads none of its image format
// plug-ins (it loads them all to find one file's format). A test program of
// its own: nothing else has drawn anything in it before.

#include "keypad_fixture.h"

#include <QFile>
#include <QPixmap>

namespace corvex::testing {
namespace {

// The image format plug-ins mapped into this process.
QStringList ImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            found << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    found.removeDuplicates();
    return found;
}

TEST_F(KeypadTest, DrawingTheFirstFrameLoadsNoImagePlugIn) {
    const QImage frame = keypad->Window()->grab().toImage();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(ImagePlugins().join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
} // namespace corvex::testing
