// SPDX-License-Identifier: MIT
// Templates built into widgets: pixel geometry from dialog units at the
// reference scale and on a larger screen, window decorations, menus, the
// colour hook and owner-drawn faces.

#include "platform/window/dialog.h"

#include "platform/window/controls.h"
#include "platform/window/resources.h"
#include "platform/window/tests/sample_templates.h"
#include "platform/window/tests/test_support.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

#include <gtest/gtest.h>

namespace corvex::window {
namespace {

using CS = ControlStyle;
using testing::Settle;

// Builds `t` modeless at `scale` and hands it to `check`.
void WithWindow(const DialogTemplate& t, double scale, const std::function<void(Dialog&)>& check) {
    // The scale is set before the dialog is built, because the pixel sizes the checks read are
    // worked out from it.
    SetScreenScaleOverride(scale);
    auto* d = new Dialog(nullptr, t);
    ASSERT_TRUE(d->Create());
    check(*d);
    // Nothing here deletes the dialog: Destroy ends the window, and Settle then runs the event
    // loop so that the deferred deletion happens while this scale still holds.
    d->Destroy();
    Settle();
    // Clearing the override keeps this scale from reaching the tests that run next.
    SetScreenScaleOverride(std::nullopt);
}

// Expected pixels at one scale: the size of the client area, and the places of control 10 and the
// OK button within it.
struct GeometryCase {
    double scale;
    QSize client;
    QRect edit;
    QRect ok;
};

TEST(TemplateBuild, DialogUnitsBecomePixelsThroughTheFontAndTheScreenScale) {
    // The system font: 2 pixels a unit at the reference scale; at 1.2 the
    // units are 2.4 pixels and each length is rounded to the nearest pixel.
    const GeometryCase cases[] = {
        {1.0, {260, 140}, {100, 8, 40, 24}, {20, 100, 60, 28}},
        {1.2, {312, 168}, {120, 10, 48, 29}, {24, 120, 72, 34}},
    };
    for (const GeometryCase& c : cases) {
        // The edit at {50, 4, 20, 12} shows the rounding: at 2.4 pixels a unit its top is 9.6, so
        // 10, and its height 28.8, so 29. Position and size are rounded separately.
        WithWindow(testing::kForm, c.scale, [&](Dialog& d) {
            EXPECT_EQ(d.Client()->size(), c.client) << c.scale;
            EXPECT_EQ(d.Item(10)->geometry(), c.edit) << c.scale;
            EXPECT_EQ(d.Item(DialogResult::Ok)->geometry(), c.ok) << c.scale;
        });
    }
}

// A unit is a quarter of the character width and an eighth of its height, so this font gives
// different factors across and down, unlike the system font with 2 pixels both ways.
TEST(TemplateBuild, HelvEightPointHasItsClassicUnits) {
    static constexpr ControlTemplate controls[] = {
        {401, ControlKind::Static, "Text", {7, 65, 180, 15}, {}},
    };
    static constexpr DialogTemplate t{
        "HELV", "Helv", DialogStyle::Popup, {0, 0, 198, 105}, {"Helv", 8}, {}, controls};
    WithWindow(t, 1.0, [](Dialog& d) {
        // 6 x 13 pixels a character: 1.5 pixels a unit across, 1.625 down.
        EXPECT_EQ(d.Client()->size(), QSize(297, 171));
        // 7 units across are 10.5 pixels and become 11, so a half rounds up; 65 down are 105.625,
        // so 106, and a height of 15 is 24.375, so 24.
        EXPECT_EQ(d.Item(401)->geometry(), QRect(11, 106, 270, 24));
    });
}

TEST(TemplateBuild, CaptionIsExactAndTheSystemMenuDecidesTheCloseButton) {
    WithWindow(testing::kForm, 1.0, [](Dialog& d) {
        // A widget has no windowHandle until its native window exists, and showing it creates one.
        d.Window()->show();
        ASSERT_NE(d.Window()->windowHandle(), nullptr);
        // Qt reads "[*]" in a window title as the place of its modified mark and takes it out of
        // what is displayed. The native title must still hold it, along with the two blanks at the
        // end.
        EXPECT_EQ(d.Window()->windowHandle()->title(), "Form [*]  ");
        EXPECT_EQ(d.Caption(), "Form [*]  ");
        EXPECT_TRUE(d.Window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(d.Window()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    });
    // Has a caption but no SysMenu, the one style that makes the difference for the close button.
    static constexpr DialogTemplate noMenu{
        "NOSYS", "Install", DialogStyle::Popup | DialogStyle::Caption, {0, 0, 50, 20}};
    WithWindow(noMenu, 1.0, [](Dialog& d) {
        EXPECT_FALSE(d.Window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    });
}

TEST(TemplateBuild, AChildTemplateSitsInItsParentsClientArea) {
    WithWindow(testing::kPad, 1.0, [](Dialog& pad) {
        static constexpr DialogTemplate inner{
            "INNER", "", DialogStyle::Child | DialogStyle::Visible, {10, 5, 20, 10}};
        auto* child = new Dialog(&pad, inner);
        ASSERT_TRUE(child->Create());
        // The parent is the client widget and not the window, so the child's units {10, 5, 20, 10}
        // count from the client corner and give {20, 10, 40, 20}.
        EXPECT_EQ(child->Window()->parentWidget(), pad.Client());
        EXPECT_EQ(child->Window()->geometry(), QRect(20, 10, 40, 20));
    });
}

constexpr MenuItemTemplate kFileItems[] = {
    {"&Copy", 501},
    {"&Paste", 502, MenuItemFlag::Grayed},
    {"", 0, MenuItemFlag::Separator},
    {"E&xit", 24340},
};
constexpr MenuItemTemplate kHelpItems[] = {{"&About...", 65}};
constexpr MenuItemTemplate kBar[] = {
    {"&Data", 0, {}, kFileItems},
    {"&Help", 0, MenuItemFlag::RightJustify, kHelpItems},
};
constexpr MenuTemplate kMenu{"BAR", kBar};
constexpr const MenuTemplate* kMenus[] = {&kMenu};
// Asks for "bar" while the catalog holds "BAR": the menu is found only if names are compared
// without regard to case.
constexpr DialogTemplate kWithMenu{
    "MENUED", "Menued", DialogStyle::Popup | DialogStyle::Caption, {0, 0, 100, 50}, {}, "bar"};

// Keeps the commands that reach DefaultCommand and the index of each pop-up reported as opening,
// so the test can compare both afterwards.
class MenuRecorder : public Dialog {
  public:
    MenuRecorder() : Dialog(nullptr, kWithMenu) {}
    std::vector<Command> commands;
    std::vector<int> opened;

  protected:
    void DefaultCommand(const Command& c) override { commands.push_back(c); }
    void MenuOpening(int index) override { opened.push_back(index); }
};

TEST(TemplateBuild, TheMenuSitsAboveTheClientAreaAndSendsMenuCommands) {
    // The catalog must be in place before Create, which looks up the template's menu by name.
    SetResources(ResourceCatalog{{}, kMenus});
    auto* d = new MenuRecorder;
    ASSERT_TRUE(d->Create());
    // The bar lies above the client area and takes its last pixel row.
    EXPECT_EQ(d->Client()->size(), QSize(200, 99));
    // 50 units are 100 pixels, of which the client keeps 99. It starts below the top of the window
    // because the bar lies over it.
    EXPECT_GT(d->Client()->y(), 0);
    ASSERT_NE(d->MenuItem(501), nullptr);
    EXPECT_FALSE(d->MenuItem(502)->isEnabled());
    d->MenuItem(24340)->trigger();
    ASSERT_EQ(d->commands.size(), 1u);
    EXPECT_EQ(d->commands[0].id, 24340);
    EXPECT_EQ(d->commands[0].source, CommandSource::Menu);
    // The Help pop-up sits at the right end of the one bar.
    QMenu* data = d->MenuPopup(0);
    QMenu* help = d->MenuPopup(1);
    ASSERT_NE(help, nullptr);
    const auto bars = d->Window()->findChildren<QMenuBar*>();
    ASSERT_EQ(bars.size(), 1);
    QMenuBar* bar = bars.front();
    // Shown first so that the bar has its real width when the places of its entries are read.
    d->Window()->show();
    const QRect dataAt = bar->actionGeometry(data->menuAction());
    const QRect helpAt = bar->actionGeometry(help->menuAction());
    EXPECT_LT(dataAt.right(), helpAt.left());
    // The 12 pixels leave room for the margin a style may put at the end of the bar.
    EXPECT_GE(helpAt.right(), bar->width() - 12);
    // Emitting the signal by hand stands for opening the pop-up, without a real menu grabbing the
    // input. Index 1 is Help's place in the bar.
    emit help->aboutToShow();
    EXPECT_EQ(d->opened, (std::vector<int>{1}));
    d->Destroy();
    Settle();
    SetResources({});
}

TEST(TemplateBuild, AKeypadWithAMenuHasTheReferenceClientAreaAtEachScale) {
    static constexpr DialogTemplate keypad{
        "KEYPAD",           "Keypad",       DialogStyle::Popup | DialogStyle::Caption,
        {92, 23, 115, 213}, {"System", 10}, "bar"};
    SetResources(ResourceCatalog{{}, kMenus});
    // The row lost to the bar stays one pixel whatever the scale: 213 units are 426, 511.2 and 639
    // pixels, which leave 425, 510 and 638.
    const std::pair<double, QSize> cases[] = {
        {1.0, {230, 425}},
        {1.2, {276, 510}},
        {1.5, {345, 638}},
    };
    for (const auto& [scale, client] : cases)
        WithWindow(keypad, scale,
                   [&](Dialog& d) { EXPECT_EQ(d.Client()->size(), client) << scale; });
    SetResources({});
}

// An XPM picture of 2 by 2 pixels, far smaller than the control that shows it, so that any scaling
// would be noticed.
const char* const kIcon[] = {
    "2 2 2 1", "a c #000080", ". c None", "a.", ".a",
};

TEST(TemplateBuild, IconsAndRegisteredControlsComeFromTheProgram) {
    static const BitmapResource icons[] = {{"CALC", kIcon}};
    SetResources(ResourceCatalog{{}, {}, {}, {}, icons});
    // Registered as "PRO" and used below as "pro", so class names too are matched without regard
    // to case.
    RegisterControlClass("PRO", [](QWidget* parent, const ControlTemplate& c) {
        auto* w = new QWidget(parent);
        // The length goes with the data, so the text need not end in a zero byte.
        w->setObjectName(QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
        return w;
    });
    static constexpr ControlTemplate controls[] = {
        {-1, ControlKind::Icon, "calc", {15, 17, 16, 16}, CS::Group},
        {401, ControlKind::Custom, "gauge", {7, 65, 180, 15}, {}, "pro"},
    };
    static constexpr DialogTemplate t{"ICONS", "Icons", DialogStyle::Popup, {0, 0, 200, 90}, {},
                                      {},      controls};
    WithWindow(t, 1.0, [](Dialog& d) {
        EXPECT_EQ(d.Item(401)->objectName(), "gauge");
        // The factory sets no geometry; the dialog places the widget it gets back, here at 2
        // pixels a unit.
        EXPECT_EQ(d.Item(401)->geometry(), QRect(14, 130, 360, 30));
        // The icon's id is -1, which other controls may share, so it is looked up by type. The
        // custom control is a plain QWidget and cannot be mistaken for it.
        auto* icon = d.Client()->findChild<QLabel*>();
        ASSERT_NE(icon, nullptr);
        // The control measures 32 by 32 pixels, yet the picture keeps its own size.
        EXPECT_EQ(icon->pixmap().size(), QSize(2, 2));
    });
    SetResources({});
}

// Paints the keypad's colours and an owner-drawn face from its state.
class Painted : public Dialog {
  public:
    Painted() : Dialog(nullptr, testing::kPad) {}
    std::vector<DrawItemInfo> draws;

  protected:
    // The first colour is the ground and the second the text; the dialog itself names no text
    // colour, and other targets get neither.
    ControlColors ColorsFor(ColorTarget target) const override {
        if (target == ColorTarget::Dialog)
            return {QColor(0, 0, 255), std::nullopt};
        if (target == ColorTarget::Static)
            return {QColor(192, 192, 192), QColor(0, 0, 0)};
        return {};
    }
    void DrawItem(const DrawItemInfo& info) override {
        info.painter.fillRect(info.rect, info.selected ? Qt::red : Qt::green);
        // A QPainter cannot be copied, so the kept record only refers to it. Once the paint is
        // over, read the id, rect and state from the record, not the painter.
        draws.push_back(info);
    }
};

// The rightmost column of image that holds a dark pixel; -1 for none.
int RightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

// Both hold the same text at the same width, 31 units or 46.5 pixels; only the second may wrap,
// and it has the height of two lines.
constexpr ControlTemplate kNarrowStatics[] = {
    {1, ControlKind::Static, "Install to:", {0, 0, 31, 8}},
    {2, ControlKind::Static, "Install to:", {0, 10, 31, 16}, CS::WordWrap},
};
constexpr DialogTemplate kNarrow{.name = "NARROW",
                                 .styles = DialogStyle::Popup | DialogStyle::SetFont,
                                 .rect = {0, 0, 60, 30},
                                 .font = {"Helv", 8},
                                 .controls = kNarrowStatics};

TEST(TemplateBuild, AOneLineStaticTooNarrowForItsTextDrawsItNarrowedAndWhole) {
    WithWindow(kNarrow, 1.0, [](Dialog& d) {
        auto* line = dynamic_cast<StaticText*>(d.Item(1));
        ASSERT_NE(line, nullptr);
        const int room = line->contentsRect().width();
        // Without this the text might fit, and the checks on narrowing would prove nothing.
        ASSERT_GT(QFontMetrics(line->font()).horizontalAdvance(line->text()), room)
            << "the stand-in font is wider than the control";
        const QFont shown = line->ShownFont();
        // A stretch of 0 means that none was asked for and 100 is the normal width, so a narrowed
        // font lies strictly between them.
        EXPECT_GT(shown.stretch(), 0);
        EXPECT_LT(shown.stretch(), 100);
        EXPECT_EQ(shown.pixelSize(), line->font().pixelSize()) << "narrowed, not smaller";
        EXPECT_LE(QFontMetrics(shown).horizontalAdvance(line->text()), room);
        // Drawn whole: the last column is blank, and the text reaches into
        // the control's last quarter.
        const QImage image = line->grab().toImage();
        const int ink = RightmostInk(image);
        EXPECT_LT(ink, image.width() - 1);
        // A blank picture gives -1, which passes the check above but fails this one.
        EXPECT_GT(ink, image.width() * 3 / 4);

        // A text that fits is drawn in the font as it is, and a wrapping
        // static is never narrowed.
        d.SetItemText(1, QStringLiteral("Install"));
        EXPECT_EQ(line->ShownFont(), line->font());
        // Never narrowed below half its width.
        d.SetItemText(1, QStringLiteral("C:\\A VERY\\LONG\\PATH\\TO\\THE\\FILE.EXE"));
        // The floor wins over the fit: at 50 percent a long text may still be wider than the
        // control.
        EXPECT_EQ(line->ShownFont().stretch(), 50);
        auto* wrapped = dynamic_cast<StaticText*>(d.Item(2));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->ShownFont(), wrapped->font());
    });
}

TEST(TemplateBuild, TheColourHookPaintsTheGroundAndTheStatics) {
    // The points read below are fixed pixels, right only at 2 pixels a unit.
    SetScreenScaleOverride(1.0);
    auto* d = new Painted;
    ASSERT_TRUE(d->Create());
    const QImage image = d->Client()->grab().toImage();
    // The owner-drawn key covers rows 40 to 99 here, so row 100 is the first one below it.
    EXPECT_EQ(image.pixelColor(150, 100), QColor(0, 0, 255));   // bare ground
    EXPECT_EQ(image.pixelColor(12, 12), QColor(192, 192, 192)); // the empty static panel
    QPalette display = d->Item(400)->palette();
    EXPECT_EQ(display.color(QPalette::WindowText), QColor(0, 0, 0));
    d->Destroy();
    Settle();
    SetScreenScaleOverride(std::nullopt);
}

TEST(TemplateBuild, SetButtonDownRepaintsTheOwnerDrawnFacePressedAtOnce) {
    SetScreenScaleOverride(1.0);
    auto* d = new Painted;
    ASSERT_TRUE(d->Create());
    // A window not yet exposed need not paint, and SetButtonDown could then draw nothing. The
    // paints made while it appears are dropped by the clear that follows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d->Window()));
    d->draws.clear();
    d->SetButtonDown(13, true);
    // No events are run since the call, so the face must have been drawn inside SetButtonDown
    // itself.
    ASSERT_FALSE(d->draws.empty());
    EXPECT_TRUE(d->draws.back().selected);
    EXPECT_EQ(d->draws.back().id, 13);
    // The rectangle is in the button's own coordinates: it starts at 0, 0, and 23 by 30 units make
    // 46 by 60 pixels.
    EXPECT_EQ(d->draws.back().rect, QRect(0, 0, 46, 60));
    d->SetButtonDown(13, false);
    EXPECT_FALSE(d->draws.back().selected);
    d->Destroy();
    Settle();
    SetScreenScaleOverride(std::nullopt);
}

} // namespace
} // namespace corvex::window
