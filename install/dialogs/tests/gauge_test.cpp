// SPDX-License-Identifier: MIT
// The gauge's painting, read back from the rendered control: its frame, the
// filled width for a range and position, and the percentage in white on blue
// over the filled part and in blue on white over the rest.

#include "install/dialogs/gauge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace corvex::install {
namespace {

// 100 pixels inside the frame, so that the filled width is the percentage.
constexpr int kWidth = 102;
constexpr int kHeight = 20;

struct Painted {
    int filled = 0;          // columns of the fill colour on the frame's inner top row
    bool textOnFill = false; // ground-coloured text pixels inside the filled part
    bool textOnRest = false; // fill-coloured text pixels inside the rest
    bool framed = true;      // a one-pixel black frame all round
    bool clean = true;       // every inner pixel is one of the two colours or a blend of them
};

bool IsColor(QRgb p, QColor c) {
    return qRed(p) == c.red() && qGreen(p) == c.green() && qBlue(p) == c.blue();
}

Painted Paint(Gauge& gauge) {
    const QImage image = gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fill = GaugeFillColor();
    const QColor ground = GaugeGroundColor();
    Painted p;
    for (int x = 0; x < kWidth; ++x)
        p.framed = p.framed && IsColor(image.pixel(x, 0), Qt::black) &&
                   IsColor(image.pixel(x, kHeight - 1), Qt::black);
    for (int y = 0; y < kHeight; ++y)
        p.framed = p.framed && IsColor(image.pixel(0, y), Qt::black) &&
                   IsColor(image.pixel(kWidth - 1, y), Qt::black);
    // The text never reaches the inner top row: it tells the filled width.
    while (p.filled < kWidth - 2 && IsColor(image.pixel(1 + p.filled, 1), fill))
        ++p.filled;
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            const QRgb px = image.pixel(x, y);
            const bool inFill = x <= p.filled;
            const QColor& base = inFill ? fill : ground;
            const QColor& text = inFill ? ground : fill;
            if (IsColor(px, base))
                continue;
            // Anything else is the text's colour, or its edge blended into the
            // part's ground: never the other part's ground.
            const int dr = text.red() - base.red(), dg = text.green() - base.green(),
                      db = text.blue() - base.blue();
            const auto along = [&](int value, int from, int d) {
                return d == 0 ? value == from : (d > 0 ? value >= from : value <= from);
            };
            p.clean = p.clean && along(qRed(px), base.red(), dr) &&
                      along(qGreen(px), base.green(), dg) && along(qBlue(px), base.blue(), db);
            if (inFill)
                p.textOnFill = true;
            else
                p.textOnRest = true;
        }
    return p;
}

class GaugeTest : public ::testing::Test {
  protected:
    GaugeTest() {
        RegisterGaugeClass(false);
        gauge_.resize(kWidth, kHeight);
    }
    Gauge gauge_{nullptr};
};

TEST_F(GaugeTest, FilledWidthTextAndColoursByRangeAndPosition) {
    struct Case {
        std::uint16_t range;
        std::uint16_t position;
        int filled;
        const char* text;
        bool textOnFill;
        bool textOnRest;
    };
    const Case cases[] = {
        {100, 0, 0, "  0%", false, true},
        {10, 3, 30, " 30%", false, true},  // the text starts right of the split
        {100, 50, 50, " 50%", true, true}, // one text cut at the bar's edge
        {3, 1, 33, " 33%", false, true},
        {3, 2, 66, " 66%", true, false},
        {100, 100, 100, "100%", true, false},
        // A range of 0 counts as 1; a position beyond the range as the range.
        {0, 0, 0, "  0%", false, true},
        {0, 7, 100, "100%", true, false},
        {10, 11, 100, "100%", true, false},
        {65535, 65535, 100, "100%", true, false},
        {65535, 32768, 50, " 50%", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.position));
        gauge_.SetRange(c.range);
        gauge_.SetPosition(c.position);
        EXPECT_EQ(LayoutGauge(c.range, c.position, QRect(1, 1, 100, 18)).text, c.text);
        const Painted p = Paint(gauge_);
        EXPECT_TRUE(p.framed);
        EXPECT_TRUE(p.clean);
        EXPECT_EQ(p.filled, c.filled);
        EXPECT_EQ(p.textOnFill, c.textOnFill);
        EXPECT_EQ(p.textOnRest, c.textOnRest);
    }
}

TEST_F(GaugeTest, SplitIsPositionTimesInnerWidthOverRangePlusOne) {
    const std::tuple<int, std::uint16_t, std::uint16_t, int> cases[] = {
        {180, 10, 3, 55}, {180, 0, 0, 1}, {180, 0, 1, 181}, {7, 3, 1, 3}, {0, 5, 5, 1},
    };
    for (const auto& [width, range, position, split] : cases)
        EXPECT_EQ(LayoutGauge(range, position, QRect(1, 1, width, 10)).split, split)
            << width << " " << range << " " << position;
}

TEST_F(GaugeTest, StepsBeyondTheRangeShowAFullBarUntilTheRangeGrows) {
    gauge_.SetRange(4);
    gauge_.SetPosition(0);
    for (int i = 0; i < 6; ++i)
        gauge_.Step(1);
    EXPECT_EQ(gauge_.Position(), 6);
    EXPECT_EQ(Paint(gauge_).filled, 100);
    gauge_.SetRange(12);
    EXPECT_EQ(Paint(gauge_).filled, 50);
    // The position is a 16-bit word.
    gauge_.SetPosition(65535);
    gauge_.Step(2);
    EXPECT_EQ(gauge_.Position(), 1);
}

TEST_F(GaugeTest, TwoColourDisplaysPaintBlackForBlue) {
    RegisterGaugeClass(true);
    EXPECT_EQ(GaugeFillColor(), QColor(Qt::black));
    EXPECT_EQ(GaugeGroundColor(), QColor(Qt::white));
    gauge_.SetRange(100);
    gauge_.SetPosition(50);
    const Painted p = Paint(gauge_);
    EXPECT_EQ(p.filled, 50);
    EXPECT_TRUE(p.textOnFill && p.textOnRest && p.clean);
    RegisterGaugeClass(false);
    EXPECT_EQ(GaugeFillColor(), QColor(0, 0, 255));
}

} // namespace
} // namespace corvex::install
