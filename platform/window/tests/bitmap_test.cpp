// SPDX-License-Identifier: MIT
// Bitmaps from the resources and their scaled drawing.

#include "platform/window/bitmap.h"

#include "platform/window/resources.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace corvex::window {
namespace {

struct LengthCase {
    int length;
    int client;
    int reference;
    int scaled;
};

TEST(ScaledLength, IsTheExactProductTruncated) {
    const LengthCase cases[] = {
        // The reference client area draws everything at its natural size.
        {230, 230, 230, 230},
        {15, 425, 425, 15},
        // 276 / 230 and 510 / 425 are the double just below 1.2.
        {230, 276, 230, 275},
        {230, 510, 425, 275},
        {146, 510, 425, 175},
        {188, 510, 425, 225},
        {15, 510, 425, 17},
        {46, 276, 230, 55},
        {102, 510, 425, 122},
        {36, 276, 230, 43},
        {24, 510, 425, 28},
        // 1.5 across, 638 / 425 down.
        {230, 638, 425, 345},
        {146, 638, 425, 219},
        {188, 638, 425, 282},
        {15, 638, 425, 22},
        {46, 345, 230, 69},
        {102, 638, 425, 153},
        {24, 638, 425, 36},
    };
    for (const LengthCase& c : cases) {
        const double scale = static_cast<double>(c.client) / c.reference;
        EXPECT_EQ(ScaledLength(c.length, scale), c.scaled)
            << c.length << " at " << c.client << "/" << c.reference;
    }
    // The case that tells the exact product from one rounded to a double.
    EXPECT_EQ(static_cast<int>(230 * (276.0 / 230.0)), 276);
}

TEST(ScaleOf, DividesEachSideByTheReference) {
    const ScaleFactors s = ScaleOf(QSize(276, 510), QSize(230, 425));
    EXPECT_EQ(s.sx, 276.0 / 230.0);
    EXPECT_EQ(s.sy, 510.0 / 425.0);
}

// Four columns of distinct colours over two rows; the second row is darker.
const char* const kStripes[] = {
    "4 2 8 1",     "a c #FF0000", "b c #00FF00", "c c #0000FF", "d c #FFFFFF", "e c #800000",
    "f c #008000", "g c #000080", "h c #808080", "abcd",        "efgh",
};

TEST(StretchBitmap, DrawsTheTopLeftPartScaledPixelForPixelAtAnUnscaledPosition) {
    const QImage stripes = ImageFromXpm(kStripes);
    ASSERT_EQ(stripes.size(), QSize(4, 2));
    QImage canvas(20, 10, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        // The left 3 x 1 pixels, at 2 x 3: 6 x 3 pixels at (5, 2).
        StretchBitmap(painter, 5, 2, 3, 1, stripes, {2.0, 3.0});
    }
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const QRgb row[] = {red, red, green, green, blue, blue};
    for (int y = 2; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.pixel(5 + x, y), row[x]) << x << "," << y;
    // Nothing outside the scaled rectangle: not the fourth column, not the second row.
    EXPECT_EQ(canvas.pixel(11, 2), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 2), qRgb(0, 0, 0));
}

TEST(StretchBitmap, ANullBitmapDrawsNothing) {
    QImage canvas(4, 4, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    StretchBitmap(painter, 0, 0, 4, 4, QImage(), {1.0, 1.0});
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(LoadBitmap, FindsResourcesByNameWhateverTheCase) {
    static const BitmapResource bitmaps[] = {{"STRIPES", kStripes}};
    SetResources(ResourceCatalog{{}, {}, {}, bitmaps});
    EXPECT_EQ(LoadBitmap("stripes").size(), QSize(4, 2));
    EXPECT_EQ(LoadBitmap("Stripes").pixel(0, 1), qRgb(128, 0, 0));
    EXPECT_TRUE(LoadBitmap("stripe").isNull());
    EXPECT_TRUE(LoadIcon("stripes").isNull()); // icons are looked up apart
    SetResources({});
}

} // namespace
} // namespace corvex::window
