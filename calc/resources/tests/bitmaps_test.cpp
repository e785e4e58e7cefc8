// SPDX-License-Identifier: MIT
// Pixel facts of the keypad bitmaps and the icon, read back through Qt's XPM
// reader exactly as the program loads them.

#include "calc/resources/bitmaps.h"
#include "calc/resources/keypad_template.h"
#include "calc/resources/tests/template_queries.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace corvex::resources {
namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kShadow = qRgb(128, 128, 128);
constexpr QRgb kFace = qRgb(192, 192, 192);

QImage Load(std::string_view name) {
    for (const auto& b : KeypadBitmaps())
        if (b.name == name)
            return QImage(b.xpm).convertToFormat(QImage::Format_ARGB32);
    for (const auto& b : CalcIcons())
        if (b.name == name)
            return QImage(b.xpm).convertToFormat(QImage::Format_ARGB32);
    ADD_FAILURE() << "no bitmap " << name;
    return {};
}

QRgb At(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xFF000000u;
}

TEST(KeypadBitmaps, HaveTheirSizes) {
    struct Case {
        std::string_view name;
        int width, height;
    };
    const Case cases[] = {
        {kSquareStripBitmap, 237, 16},   {kUpperStripBitmap, 237, 15},
        {kLowerStripBitmap, 237, 16},    {kEnterUpBitmap, 46, 102},
        {kEnterDownBitmap, 46, 102},     {kSquareRootUpBitmap, 36, 24},
        {kSquareRootDownBitmap, 36, 24}, {kCalcIcon, 32, 32},
    };
    for (const auto& c : cases) {
        QImage img = Load(c.name);
        EXPECT_EQ(img.size(), QSize(c.width, c.height)) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Label strips: white legends on blue. Each legend occupies exactly its
// columns; together the legends of a strip occupy exactly its rows.

struct Legend {
    std::string_view strip;
    int firstColumn, lastColumn;
    int keyId; // the key whose shifted function it names
};

constexpr Legend kLegends[] = {
    {kSquareStripBitmap, 191, 205, 207}, // x squared
    {kUpperStripBitmap, 11, 34, 36},     // 10 to the x, over log
    {kUpperStripBitmap, 54, 71, 33},     // e to the x, over ln
    {kUpperStripBitmap, 95, 112, 150},   // y to the x, over %
    {kUpperStripBitmap, 141, 152, 151},  // pi, over x!
    {kUpperStripBitmap, 170, 208, 203},  // ->hms, over ->hr
    {kLowerStripBitmap, 5, 32, 208},     // sin-1
    {kLowerStripBitmap, 47, 77, 35},     // cos-1
    {kLowerStripBitmap, 89, 117, 34},    // tan-1
    {kLowerStripBitmap, 136, 157, 158},  // hyp, over x<>y
    {kLowerStripBitmap, 171, 205, 215},  // ->deg, over ->rd
};

struct Strip {
    std::string_view name;
    int firstRow, lastRow;
    int drawX, drawY; // where the keypad draws it at the reference client size
};

constexpr Strip kStrips[] = {
    {kSquareStripBitmap, 0, 11, 1, 230},
    {kUpperStripBitmap, 2, 13, 9, 146},
    {kLowerStripBitmap, 2, 14, 11, 188},
};

bool ColumnHasWhite(const QImage& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        if (At(img, x, y) == kWhite)
            return true;
    return false;
}

TEST(LabelStrips, AreWhiteLegendsOnBlueInTheirRowsAndColumns) {
    for (const auto& strip : kStrips) {
        SCOPED_TRACE(std::string(strip.name));
        QImage img = Load(strip.name);
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                QRgb p = At(img, x, y);
                ASSERT_TRUE(p == kBlue || p == kWhite) << "pixel " << x << "," << y;
                if (p != kWhite)
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                // Only the top-left 230 x 15 pixels are ever drawn.
                EXPECT_LT(x, 230);
                EXPECT_LT(y, 15);
                bool inLegend = false;
                for (const auto& l : kLegends)
                    inLegend |= l.strip == strip.name && x >= l.firstColumn && x <= l.lastColumn;
                EXPECT_TRUE(inLegend) << "stray white at " << x << "," << y;
            }
        }
        EXPECT_EQ(top, strip.firstRow);
        EXPECT_EQ(bottom, strip.lastRow);
        EXPECT_EQ(At(img, 0, 0), kBlue);
        EXPECT_EQ(At(img, img.width() - 1, img.height() - 1), kBlue);
    }
    for (const auto& l : kLegends) {
        SCOPED_TRACE(std::string(l.strip) + " legend at " + std::to_string(l.firstColumn));
        QImage img = Load(l.strip);
        EXPECT_TRUE(ColumnHasWhite(img, l.firstColumn));
        EXPECT_TRUE(ColumnHasWhite(img, l.lastColumn));
        EXPECT_FALSE(ColumnHasWhite(img, l.firstColumn - 1));
        EXPECT_FALSE(ColumnHasWhite(img, l.lastColumn + 1));
    }
}

// At the reference client size a dialog unit is 2 pixels: each legend must
// stand over the key it names and each strip must fit between key rows.
TEST(LabelStrips, SitOverTheirKeysAtTheReferenceSize) {
    constexpr int kPixelsPerUnit = 2;
    for (const auto& l : kLegends) {
        const Strip* strip = nullptr;
        for (const auto& s : kStrips)
            if (s.name == l.strip)
                strip = &s;
        const auto* key = testing::FindControl(kKeypadTemplate, l.keyId);
        ASSERT_NE(key, nullptr) << l.keyId;
        SCOPED_TRACE("key " + std::string(key->text));
        int centre = strip->drawX + (l.firstColumn + l.lastColumn) / 2;
        EXPECT_GE(centre, key->rect.x * kPixelsPerUnit);
        EXPECT_LE(centre, (key->rect.x + key->rect.cx) * kPixelsPerUnit);
        // The legend's ink ends above the key's top edge ...
        EXPECT_LT(strip->drawY + strip->lastRow, key->rect.y * kPixelsPerUnit);
        // ... and starts below every key that lies above it in the same columns.
        for (const auto& other : kKeypadTemplate.controls) {
            bool above = other.rect.y < key->rect.y && other.kind != window::ControlKind::Static &&
                         other.kind != window::ControlKind::GroupBox &&
                         other.rect.x * kPixelsPerUnit <= centre &&
                         (other.rect.x + other.rect.cx) * kPixelsPerUnit >= centre;
            if (above) {
                EXPECT_GE(strip->drawY + strip->firstRow,
                          (other.rect.y + other.rect.cy) * kPixelsPerUnit)
                    << "overlaps " << other.text;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Key faces: a black frame, bevels of given depths, a light grey face.

enum class Edge { Top, Left, Right, Bottom };

struct EdgeRun {
    QRgb colour; // the first pixel inside the frame
    int depth;   // how many pixels of that colour follow inward
    QRgb next;   // the pixel after them
};

// Inward from the frame along the middle of an edge.
EdgeRun Bevel(const QImage& img, Edge edge) {
    int x = img.width() / 2, y = img.height() / 2, dx = 0, dy = 0;
    switch (edge) {
    case Edge::Top:
        y = 1, dy = 1;
        break;
    case Edge::Left:
        x = 1, dx = 1;
        break;
    case Edge::Right:
        x = img.width() - 2, dx = -1;
        break;
    case Edge::Bottom:
        y = img.height() - 2, dy = -1;
        break;
    }
    EdgeRun run{At(img, x, y), 0, 0};
    while (At(img, x, y) == run.colour) {
        ++run.depth;
        x += dx;
        y += dy;
    }
    run.next = At(img, x, y);
    return run;
}

TEST(KeyFaces, HaveAFrameAndTheirBevels) {
    struct Case {
        std::string_view name;
        Edge edge;
        QRgb colour;
        int depth; // 0: the face begins right inside the frame
    };
    const Case cases[] = {
        {kEnterUpBitmap, Edge::Top, kWhite, 2},
        {kEnterUpBitmap, Edge::Left, kWhite, 3},
        {kEnterUpBitmap, Edge::Right, kShadow, 3},
        {kEnterUpBitmap, Edge::Bottom, kShadow, 2},
        {kEnterDownBitmap, Edge::Top, kShadow, 2},
        {kEnterDownBitmap, Edge::Left, kShadow, 3},
        {kEnterDownBitmap, Edge::Right, kFace, 0},
        {kEnterDownBitmap, Edge::Bottom, kFace, 0},
        {kSquareRootUpBitmap, Edge::Top, kWhite, 2},
        {kSquareRootUpBitmap, Edge::Left, kWhite, 2},
        {kSquareRootUpBitmap, Edge::Right, kShadow, 2},
        {kSquareRootUpBitmap, Edge::Bottom, kShadow, 2},
        {kSquareRootDownBitmap, Edge::Top, kShadow, 1},
        {kSquareRootDownBitmap, Edge::Left, kShadow, 1},
        {kSquareRootDownBitmap, Edge::Right, kFace, 0},
        {kSquareRootDownBitmap, Edge::Bottom, kFace, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " edge " + std::to_string(int(c.edge)));
        EdgeRun run = Bevel(Load(c.name), c.edge);
        if (c.depth == 0) {
            EXPECT_EQ(run.colour, kFace);
            continue;
        }
        EXPECT_EQ(run.colour, c.colour);
        EXPECT_EQ(run.depth, c.depth);
        EXPECT_EQ(run.next, kFace);
    }
    for (auto name :
         {kEnterUpBitmap, kEnterDownBitmap, kSquareRootUpBitmap, kSquareRootDownBitmap}) {
        SCOPED_TRACE(std::string(name));
        QImage img = Load(name);
        int w = img.width(), h = img.height();
        for (int x = 0; x < w; ++x)
            ASSERT_TRUE(At(img, x, 0) == kBlack && At(img, x, h - 1) == kBlack) << x;
        for (int y = 0; y < h; ++y)
            ASSERT_TRUE(At(img, 0, y) == kBlack && At(img, w - 1, y) == kBlack) << y;
    }
}

// The black pixels inside the frame: the letters or the sign.
std::set<std::pair<int, int>> Ink(const QImage& img) {
    std::set<std::pair<int, int>> ink;
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (At(img, x, y) == kBlack)
                ink.insert({x, y});
    return ink;
}

TEST(KeyFaces, PressedFaceMovesTheReleasedLegendDownAndRight) {
    struct Case {
        std::string_view released, pressed;
        int dx, dy;
    };
    // The ENTER letters move by the same pixel as the focus rectangle drawn
    // over the pressed key; the square-root sign moves by one pixel.
    const Case cases[] = {
        {kEnterUpBitmap, kEnterDownBitmap, 1, 1},
        {kSquareRootUpBitmap, kSquareRootDownBitmap, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pressed));
        auto up = Ink(Load(c.released));
        auto down = Ink(Load(c.pressed));
        ASSERT_FALSE(up.empty());
        std::set<std::pair<int, int>> moved;
        for (auto [x, y] : up)
            moved.insert({x + c.dx, y + c.dy});
        EXPECT_EQ(down, moved);
        QImage pressed = Load(c.pressed);
        for (int y = 0; y < pressed.height(); ++y)
            for (int x = 0; x < pressed.width(); ++x)
                ASSERT_NE(At(pressed, x, y), kWhite) << "a pressed key has no white bevel";
    }
}

// The ink of a face cut into the bands of rows that carry ink, each band
// moved to row 0 so that equal letters compare equal.
std::vector<std::set<std::pair<int, int>>> RowBands(const std::set<std::pair<int, int>>& ink) {
    std::map<int, std::vector<int>> rows;
    for (auto [x, y] : ink)
        rows[y].push_back(x);
    std::vector<std::set<std::pair<int, int>>> bands;
    int previous = -2, top = 0;
    for (const auto& [y, xs] : rows) {
        if (y > previous + 1) {
            bands.emplace_back();
            top = y;
        }
        for (int x : xs)
            bands.back().insert({x, y - top});
        previous = y;
    }
    return bands;
}

TEST(KeyFaces, EnterKeySpellsFiveStackedLetters) {
    auto letters = RowBands(Ink(Load(kEnterUpBitmap)));
    ASSERT_EQ(letters.size(), 5u); // E, N, T, E, R
    EXPECT_EQ(letters[0], letters[3]) << "the first and fourth letters are both E";
    for (int other : {1, 2, 4})
        EXPECT_NE(letters[0], letters[other]) << other;
    EXPECT_NE(letters[1], letters[2]);
    EXPECT_NE(letters[1], letters[4]);
    EXPECT_NE(letters[2], letters[4]);
}

// ---------------------------------------------------------------------------

TEST(CalcIcon, IsACalculatorOnATransparentGround) {
    QImage img = Load(kCalcIcon);
    ASSERT_EQ(img.size(), QSize(32, 32));
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(qAlpha(img.pixel(x, y)), 0) << x << "," << y;
    std::set<QRgb> colours;
    int firstGreyRow = 32, firstTealRow = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            colours.insert(p);
            if (p == qRgb(192, 192, 192) || p == qRgb(128, 128, 128))
                firstGreyRow = std::min(firstGreyRow, y);
            if (p == qRgb(0, 128, 128))
                firstTealRow = std::min(firstTealRow, y);
        }
    EXPECT_LE(colours.size(), 15u) << "16 colours, one of them transparent";
    EXPECT_TRUE(colours.contains(qRgb(0, 0, 128))) << "dark blue case";
    EXPECT_LT(firstGreyRow, firstTealRow) << "the display lies above the keys";
}

} // namespace
} // namespace corvex::resources
