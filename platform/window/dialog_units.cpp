// SPDX-License-Identifier: MIT
#include "platform/window/dialog_units.h"

#include "platform/dos/ascii.h"
#include "platform/window/resources.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdlib>

namespace corvex::window {
namespace {

// Turns dialog units into pixels in two steps: a font and a scale give the base width and height,
// then each coordinate is multiplied by its base and rounded. Fonts in the classic table use fixed
// metrics, others are measured through Qt. Callers pass the scale in; the override held here is
// shared by the whole process and is what ScreenScale consults first.
std::optional<double> g_scaleOverride;

// Classic dialog fonts: metrics at 96 DPI, and the pixel size of the font
// that stands in for them here.
struct ClassicFont {
    std::string_view face;
    int pointSize;
    double avgWidth;
    double height;
    int drawPixels;
};

constexpr ClassicFont kClassicFonts[] = {
    {"System", 10, 8.0, 16.0, 12},
    {"Helv", 8, 6.0, 13.0, 11},
    {"MS Sans Serif", 8, 6.0, 13.0, 11},
};

// An empty face counts as System 10 whatever its point size. Face and size must both match, so
// Helv at 10 points yields null and is measured instead.
const ClassicFont* Classic(const DialogFont& font) {
    std::string_view face = font.face.empty() ? std::string_view("System") : font.face;
    int points = font.face.empty() ? 10 : font.pointSize;
    for (const ClassicFont& c : kClassicFonts)
        if (dos::EqualIgnoringCase(c.face, face) && c.pointSize == points)
            return &c;
    return nullptr;
}

int RoundHalfAway(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

int DialogUnits::X(int units) const {
    return RoundHalfAway(units * baseX / 4.0);
}

int DialogUnits::Y(int units) const {
    return RoundHalfAway(units * baseY / 8.0);
}

// Position and size are rounded separately: with baseX 6, x = 1 and cx = 1 give 2 + 2 = 4, though
// X(2) is 3.
QRect DialogUnits::Rect(const DuRect& r) const {
    return QRect(X(r.x), Y(r.y), X(r.cx), Y(r.cy));
}

QSize DialogUnits::Size(const DuRect& r) const {
    return QSize(X(r.cx), Y(r.cy));
}

double ScreenScale() {
    if (g_scaleOverride)
        return *g_scaleOverride;
    if (const char* env = std::getenv("CORVEX_SCALE")) {
        char* end = nullptr;
        double v = std::strtod(env, &end);
        // The whole value must parse, so "1.5x" is ignored and the screen's DPI decides.
        if (end != env && *end == '\0' && v > 0.0 && v < 16.0)
            return v;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX() / 96.0;
    return 1.0;
}

void SetScreenScaleOverride(std::optional<double> scale) {
    g_scaleOverride = scale;
}

void KeepPixelsExact() {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

QFont QtFontFor(const DialogFont& font, double scale) {
    QFont f = QGuiApplication::font();
    if (const ClassicFont* c = Classic(font)) {
        // The family stays the application font's; only the pixel size changes, and it is kept at
        // 1 or more because Qt rejects 0.
        f.setPixelSize(std::max(1, RoundHalfAway(c->drawPixels * scale)));
    } else {
        f.setFamily(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
        // Points become pixels at 96 DPI: 10 points at scale 1 are 13.33, so 13.
        f.setPixelSize(std::max(1, RoundHalfAway(font.pointSize * 96.0 / 72.0 * scale)));
    }
    return f;
}

DialogUnits DialogUnitsFor(const DialogFont& font, double scale) {
    if (const ClassicFont* c = Classic(font))
        return {c->avgWidth * scale, c->height * scale};
    // Measured the classic way: the mean width of the 52 letters, rounded.
    QFontMetricsF metrics(QtFontFor(font, scale));
    double width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The measured font was already scaled, so the scale is not applied again.
    return {std::round(width / 52.0), std::round(metrics.height())};
}

QSize ScreenSize() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return {};
}

bool ScreenIsMonochrome() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->depth() <= 1;
}

} // namespace corvex::window
