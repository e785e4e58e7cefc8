// SPDX-License-Identifier: MIT
// The keypad's look, rendered: strips and faces at their scaled places and
// sizes, the colours of the ground and fields, and the focus rectangle rule.
// Solid-colour stand-ins for the seven bitmaps make every drawn rectangle
// measurable; one check reads the real legend strip.

#include "calc/resources/calc_resources.h"
#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"
#include "platform/window/dialog_units.h"

#include <QImage>

#include <algorithm>
#include <string>

namespace corvex::testing {
namespace {

// An XPM image of one colour.
class SolidXpm {
  public:
    SolidXpm(int w, int h, const char* colour) {
        lines_.push_back(std::to_string(w) + " " + std::to_string(h) + " 1 1");
        lines_.push_back(std::string("a c ") + colour);
        for (int y = 0; y < h; ++y)
            lines_.push_back(std::string(static_cast<size_t>(w), 'a'));
        for (const std::string& l : lines_)
            ptrs_.push_back(l.c_str());
    }
    const char* const* Data() const { return ptrs_.data(); }

  private:
    std::vector<std::string> lines_;
    std::vector<const char*> ptrs_;
};

struct Stand {
    const char* name;
    int w, h;
    QColor colour;
};

const Stand kStands[] = {
    {"SQR2", 237, 16, QColor(255, 0, 0)},     {"UPLIN2", 237, 15, QColor(0, 255, 0)},
    {"DNLIN2", 237, 16, QColor(255, 255, 0)}, {"ENTUP", 46, 102, QColor(0, 255, 255)},
    {"ENTDN", 46, 102, QColor(255, 0, 255)},  {"SQRUP", 36, 24, QColor(255, 128, 0)},
    {"SQRDN", 36, 24, QColor(128, 0, 128)},
};

QColor StandColour(std::string_view name) {
    for (const Stand& s : kStands)
        if (name == s.name)
            return s.colour;
    return {};
}

// The calculator's resources with the stand-ins in place of its bitmaps.
class StandInResources {
  public:
    StandInResources() {
        xpms_.reserve(std::size(kStands));
        for (const Stand& s : kStands) {
            xpms_.emplace_back(s.w, s.h, s.colour.name().toLatin1().constData());
            bitmaps_.push_back({s.name, xpms_.back().Data()});
        }
        catalog_ = resources::CalcResources();
        catalog_.bitmaps = bitmaps_;
    }
    const window::ResourceCatalog& Catalog() const { return catalog_; }

  private:
    std::vector<SolidXpm> xpms_;
    std::vector<window::BitmapResource> bitmaps_;
    window::ResourceCatalog catalog_;
};

// The smallest rectangle holding every pixel of `colour`.
QRect Extent(const QImage& image, const QColor& colour) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

class ScaleOverride {
  public:
    explicit ScaleOverride(double s) { window::SetScreenScaleOverride(s); }
    ~ScaleOverride() { window::SetScreenScaleOverride(std::nullopt); }
};

struct SizeCase {
    double screenScale; // lays the controls out at this scale
    QSize client;       // then the client area is given this size
    int stripY[3];      // SQR2, UPLIN2, DNLIN2
    int stripWidth;
    int stripHeight;
    QSize enterFace;
    QSize squareRootFace;
};

// Truncating the exact product: at 276 x 510 the ratios are the double just
// below 1.2, so 230 scales to 275, where rounding the product first would
// give 276.
const SizeCase kSizes[] = {
    {1.0, {230, 425}, {230, 146, 188}, 230, 15, {46, 102}, {36, 24}},
    {1.2, {276, 510}, {275, 175, 225}, 275, 17, {55, 122}, {43, 28}},
    {1.5, {345, 638}, {345, 219, 282}, 345, 22, {69, 153}, {54, 36}},
};

const int kStripX[3] = {1, 9, 11};
const char* const kStripNames[3] = {"SQR2", "UPLIN2", "DNLIN2"};

TEST(KeypadPaintingTest, StripsAndFacesLieAtTheirScaledPlacesAndSizes) {
    const StandInResources stands;
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.client.width());
        ScaleOverride scale(size.screenScale);
        shell::CalcApp app(stands.Catalog());
        ASSERT_TRUE(app.InitInstance());
        shell::CalcWindow* keypad = app.MainWindow();
        keypad->Client()->setFixedSize(size.client);
        const QImage image = keypad->Client()->grab().toImage();
        ASSERT_EQ(image.size(), size.client);

        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kStripNames[i]);
            const QRect strip = Extent(image, StandColour(kStripNames[i]));
            EXPECT_EQ(strip.left(), kStripX[i]);
            EXPECT_EQ(strip.top(), size.stripY[i]);
            EXPECT_EQ(strip.height(), size.stripHeight);
            EXPECT_EQ(strip.right(),
                      std::min(kStripX[i] + size.stripWidth - 1, size.client.width() - 1));
        }

        const std::pair<int, std::pair<const char*, QSize>> faces[] = {
            {resources::kEnterKeyId, {"ENTUP", size.enterFace}},
            {resources::kSquareRootKeyId, {"SQRUP", size.squareRootFace}},
        };
        for (const auto& [id, face] : faces) {
            SCOPED_TRACE(id);
            const QRect key = keypad->Item(id)->geometry();
            const QRect drawn = Extent(image.copy(key), StandColour(face.first));
            EXPECT_EQ(drawn, QRect(QPoint(0, 0), face.second));
        }
    }
}

TEST(KeypadPaintingTest, GroundIsBlueFieldsLightGreyWithBlackTextButtonsKeepTheirFace) {
    const StandInResources stands;
    ScaleOverride scale(1.0);
    shell::CalcApp app(stands.Catalog());
    ASSERT_TRUE(app.InitInstance());
    shell::CalcWindow* keypad = app.MainWindow();
    const QImage image = keypad->Client()->grab().toImage();
    const QColor blue(0, 0, 255), lightGrey(192, 192, 192), black(0, 0, 0);

    EXPECT_EQ(image.pixelColor(2, 300), blue); // left margin beside the keys
    const QRect display = keypad->Item(resources::kDisplayId)->geometry();
    EXPECT_EQ(image.pixelColor(display.topLeft() + QPoint(1, 1)), lightGrey);
    EXPECT_TRUE(Extent(image.copy(display), black).isValid()) << "the display's text is black";
    const QRect panel(QPoint(10, 38), QSize(4, 4)); // the grey panel behind the boxes
    EXPECT_EQ(image.pixelColor(panel.topLeft()), lightGrey);

    // A push button paints its own face, not the blue or the grey.
    const QRect five = keypad->Item(53)->geometry();
    const QColor face = image.pixelColor(five.center());
    EXPECT_NE(face, blue);
    EXPECT_NE(face, lightGrey);
}

TEST(KeypadPaintingTest, ARealLegendStripStartsAtItsRow) {
    ScaleOverride scale(1.0);
    shell::CalcApp app;
    ASSERT_TRUE(app.InitInstance());
    const QImage image = app.MainWindow()->Client()->grab().toImage();
    // The x-squared legend of SQR2: white in bitmap columns 191 to 205 from
    // row 0, drawn at x = 1, y = 230.
    const QRect legend = Extent(image.copy(QRect(0, 225, 230, 19)), QColor(255, 255, 255));
    EXPECT_EQ(legend.top() + 225, 230);
    EXPECT_EQ(legend.left(), 192);
    EXPECT_EQ(legend.right(), 206);
}

TEST(KeypadPaintingTest, FocusRectangleFollowsTheKeyState) {
    const StandInResources stands;
    ScaleOverride scale(1.0);
    RecordingApp app(stands.Catalog());
    ASSERT_TRUE(app.InitInstance());
    RecordingWindow* keypad = app.Keypad();
    QApplication::setActiveWindow(keypad->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(keypad->Window()));
    QWidget* key = keypad->Item(resources::kSquareRootKeyId);
    const QColor up = StandColour("SQRUP"), down = StandColour("SQRDN");

    // The square-root key's focus inset is 3: the rectangle starts at (3, 3),
    // or at (4, 4) when the key is pressed.
    struct State {
        const char* what;
        std::function<void()> set;
        QColor at33, at44;
        bool marked33, marked44;
    };
    const State states[] = {
        {"released, no focus", [] {}, up, up, false, false},
        {"released with focus", [&] { keypad->FocusItem(resources::kSquareRootKeyId); }, up, up,
         true, false},
        {"pressed", [&] { keypad->SetButtonDown(resources::kSquareRootKeyId, true); }, down, down,
         false, true},
        {"pressed without focus",
         [&] {
             keypad->FocusItem(46);
             keypad->SetButtonDown(resources::kSquareRootKeyId, true);
         },
         down, down, false, true},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        s.set();
        const QImage face = key->grab().toImage();
        EXPECT_EQ(face.pixelColor(3, 3) != s.at33, s.marked33);
        EXPECT_EQ(face.pixelColor(4, 4) != s.at44, s.marked44);
        EXPECT_EQ(face.pixelColor(10, 10), s.at33) << "inside the rectangle, the face";
    }
}

// A keyboard user sees which key Space would press: the focused key carries a
// dark mark inside its face, which a key without the focus lacks (the
// style's own sign, a blue ring, is lost on the blue ground).
TEST_F(KeypadTest, TheFocusedKeyCarriesAMarkThatReadsOnItsFace) {
    const auto dark = [](const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) < 100;
    };
    for (int id : Ids(". 5 sto prefs clx")) {
        SCOPED_TRACE(id);
        QWidget* key = Key(id);
        keypad->FocusItem(id == 46 ? 48 : 46);
        ASSERT_FALSE(key->hasFocus());
        const QImage without = key->grab().toImage();
        keypad->FocusItem(id);
        ASSERT_TRUE(key->hasFocus());
        const QImage with = key->grab().toImage();
        // Inside the face, away from its edge and its frame.
        int marked = 0;
        for (int y = 2; y < with.height() - 2; ++y)
            for (int x = 2; x < with.width() - 2; ++x)
                if (dark(with, x, y) && !dark(without, x, y))
                    ++marked;
        EXPECT_GE(marked, (with.width() + with.height()) / 2);
    }
}

} // namespace
} // namespace corvex::testing
