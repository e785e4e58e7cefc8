// SPDX-License-Identifier: MIT
// What a window of the layer asks of the window manager, read back from the X
// server: the frame buttons its Motif hints allow (close, minimise,
// maximise) and the fixed size of its normal hints. A window manager that
// honours them shows only the buttons of the template's styles; none offers
// maximise for these fixed-size windows.

#include "platform/window/dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/tests/test_support.h"

#include <QMessageBox>

#include <gtest/gtest.h>

// After every C++ header: Xlib's macros (None, Status) would bend their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace corvex::window {
namespace {

// The Motif hints' flag and function bits.
constexpr unsigned long kHasFunctions = 1;
constexpr unsigned long kAllFunctions = 1;
constexpr unsigned long kMinimize = 1ul << 3;
constexpr unsigned long kMaximize = 1ul << 4;
constexpr unsigned long kClose = 1ul << 5;

struct Offers {
    bool close = true;
    bool minimise = true;
    bool maximise = true;
    bool operator==(const Offers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Offers& o) {
    return out << "close " << o.close << ", minimise " << o.minimise << ", maximise " << o.maximise;
}

class FrameHintsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display";
        SetScreenScaleOverride(1.0);
    }
    void TearDown() override {
        SetScreenScaleOverride(std::nullopt);
        if (display_)
            XCloseDisplay(display_);
    }

    // The functions the window's Motif hints allow; without hints, all.
    Offers OffersOf(QWidget* window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Offers offers;
        if (XGetWindowProperty(display_, window->winId(), hints, 0, 5, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            data && format == 32 && count >= 2) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            if (values[0] & kHasFunctions) {
                // With the "all" bit the others name what is taken away.
                const bool all = values[1] & kAllFunctions;
                auto allowed = [&](unsigned long bit) { return all != bool(values[1] & bit); };
                offers = {allowed(kClose), allowed(kMinimize), allowed(kMaximize)};
            }
        }
        if (data)
            XFree(data);
        return offers;
    }

    // Whether the normal hints fix the window's size at its size.
    bool FixedSize(QWidget* window) {
        XSizeHints hints{};
        long supplied = 0;
        if (!XGetWMNormalHints(display_, window->winId(), &hints, &supplied))
            return false;
        const QSize size = window->size();
        return (hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
               hints.min_width == size.width() && hints.max_width == size.width() &&
               hints.min_height == size.height() && hints.max_height == size.height();
    }

    Display* display_ = nullptr;
};

constexpr ControlTemplate kOkOnly[] = {
    {DialogResult::Ok,
     ControlKind::PushButton,
     "OK",
     {10, 10, 40, 14},
     ControlStyle::DefaultButton},
};

struct StyleCase {
    const char* what;
    DialogStyles styles;
    Offers offers;
};

TEST_F(FrameHintsTest, TheFrameButtonsFollowTheTemplatesStyles) {
    using enum DialogStyle;
    const StyleCase cases[] = {
        {"dialog without window menu", Popup | Caption | ModalFrame, {false, false, false}},
        {"dialog with window menu", Popup | Caption | SysMenu | ModalFrame, {true, false, false}},
        {"window with window menu and minimise box",
         Caption | SysMenu | MinimizeBox,
         {true, true, false}},
    };
    for (const StyleCase& c : cases) {
        const DialogTemplate t{.name = "HINTS",
                               .caption = "Hints",
                               .styles = c.styles,
                               .rect = {20, 20, 80, 40},
                               .controls = kOkOnly};
        auto* d = new Dialog(nullptr, t);
        ASSERT_TRUE(d->Create()) << c.what;
        d->Window()->show();
        EXPECT_EQ(OffersOf(d->Window()), c.offers) << c.what;
        EXPECT_TRUE(FixedSize(d->Window())) << c.what;
        d->Destroy();
        testing::Settle();
    }
}

TEST_F(FrameHintsTest, MessageBoxesOfferCloseOnlyWhenOkIsTheirAnswer) {
    const struct {
        MessageButtons buttons;
        Offers offers;
    } cases[] = {
        {MessageButtons::Ok, {true, false, false}},
        {MessageButtons::YesNoDefaultNo, {false, false, false}},
    };
    for (const auto& c : cases) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Text");
        request.caption = QStringLiteral("Caption");
        request.buttons = c.buttons;
        std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
        box->show();
        EXPECT_EQ(OffersOf(box.get()), c.offers) << int(c.buttons);
        EXPECT_TRUE(FixedSize(box.get())) << int(c.buttons);
    }
}

} // namespace
} // namespace corvex::window
