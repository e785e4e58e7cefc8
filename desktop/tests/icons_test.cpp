// SPDX-License-Identifier: MIT
// The theme icons made at build time from the window's XPM icon.
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

QImage Source() {
    return QImage(QStringLiteral(CORVEX_ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32);
}

QImage ThemeIcon(int size) {
    return QImage(QStringLiteral(CORVEX_ICON_DIR "/%1x%1/apps/org.corvex.Corvex.png").arg(size));
}

class ThemeIcons : public testing::TestWithParam<int> {};

TEST_P(ThemeIcons, AreSquareWithTheirSizeAndTransparentAroundTheCase) {
    const int size = GetParam();
    const QImage icon = ThemeIcon(size);
    ASSERT_FALSE(icon.isNull()) << "no icon of " << size;
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);
    ASSERT_TRUE(icon.hasAlphaChannel());
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    // The middle of the case is opaque.
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcons, testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

// Whole multiples of the 32-pixel icon are enlarged without smoothing, so
// every pixel keeps one of the icon's own colours.
class CrispIcons : public testing::TestWithParam<int> {};

TEST_P(CrispIcons, RepeatEachSourcePixel) {
    const int size = GetParam();
    const QImage source = Source();
    const QImage icon = ThemeIcon(size).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(source.isNull());
    ASSERT_EQ(icon.width(), size);
    const int factor = size / source.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = source.pixel(x / factor, y / factor);
            const QRgb got = icon.pixel(x, y);
            // Fully transparent pixels may differ in their colour bits.
            if (qAlpha(want) == 0) {
                ASSERT_EQ(qAlpha(got), 0) << x << "," << y;
            } else {
                ASSERT_EQ(got, want) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Multiples, CrispIcons, testing::Values(32, 64, 128, 256));

} // namespace
