// SPDX-License-Identifier: MIT
// The Stack Viewer on real widgets: its rows at opening, after typing, after
// results and after Preferences; Enter, Esc and every other command only
// refresh it; closing it or its parent clears the viewer-open flag.

#include "calc/display/dialogs/prefs_dialog.h"
#include "calc/display/dialogs/stack_viewer.h"
#include "calc/engine/tests/quiet_host.h"
#include "calc/resources/resource_ids.h"
#include "platform/window/tests/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace corvex::display {
namespace {

using window::Dialog;
using window::testing::ScriptedModals;
using window::testing::Settle;
namespace ids = resources;

// Runs the Preferences dialog as the keypad window does, so that the
// Preferences command can be driven through the engine.
class DialogHost : public testing_support::QuietHost {
  public:
    Dialog* parent = nullptr;
    engine::CalcEngine* engine = nullptr;
    engine::DialogResult RunPreferencesDialog() override {
        PrefsDialog dialog(*engine, parent);
        return dialog.Execute() == window::DialogResult::Ok ? engine::DialogResult::Ok
                                                            : engine::DialogResult::Cancel;
    }
};

void SetText(engine::EntryLine& entry, const char* text) {
    entry.text = {};
    std::strncpy(entry.text.data(), text, entry.text.size() - 1);
}

// A stand-in for the keypad window: a plain window the viewer belongs to.
constexpr window::DialogTemplate kKeypadStandIn = {
    .name = "PAD",
    .caption = "pad",
    .styles = window::DialogStyle::Popup | window::DialogStyle::Caption,
    .rect = {0, 0, 120, 80},
};

// The five rows, top to bottom as the window shows them.
struct Rows {
    std::string lastX, t, z, y, x;
    friend bool operator==(const Rows&, const Rows&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rows& r) {
        return os << "Last X " << r.lastX << " | T " << r.t << " | Z " << r.z << " | Y " << r.y
                  << " | X " << r.x;
    }
};

class StackViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetStackViewerOpen(false);
        host.engine = &engine;
        engine.Start();
        pad = new Dialog(nullptr, kKeypadStandIn);
        ASSERT_TRUE(pad->Create());
        host.parent = pad;
    }
    void TearDown() override {
        delete pad; // takes an open viewer with it
        Settle();
    }

    // Opens the viewer the way the keypad window's command does.
    StackViewer* Open() {
        auto* viewer = new StackViewer(engine, pad);
        if (!viewer->Create()) {
            delete viewer;
            return nullptr;
        }
        SetStackViewerOpen(true);
        return viewer;
    }

    static Rows RowsOf(const StackViewer& v) {
        auto row = [&](int id) { return v.ItemText(id).toStdString(); };
        return {row(ids::kStackXRowId), row(ids::kStackTRowId), row(ids::kStackZRowId),
                row(ids::kStackYRowId), row(ids::kStackDisplayRowId)};
    }

    void Keys(std::initializer_list<engine::CommandId> keys) {
        for (engine::CommandId k : keys)
            engine.Execute(k);
    }

    // What the keypad's routing sends after each command it routes.
    static void RoutedRefresh(StackViewer& v) {
        v.SendCommand(window::Command{0, 0, window::CommandSource::Menu});
    }

    DialogHost host;
    engine::CalcEngine engine{host};
    Dialog* pad = nullptr;
};

TEST_F(StackViewerTest, OpeningShowsTheStackAtOnce) {
    engine.stack = {7.0L, 1.5L, -2.0L, 12345.678L, 1.0L / 3.0L};
    SetText(engine.entry, "-2.2500");
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Window()->isVisible());
    EXPECT_EQ(v->Window()->windowTitle(), "Stack Viewer");
    EXPECT_EQ(RowsOf(*v), (Rows{"1.5000", "0.3333", "12345.6780", "-2.0000", "-2.2500"}));
    EXPECT_EQ(v->Item(ids::kStackXRowId)->accessibleName(), "Last X");
    EXPECT_EQ(v->Item(ids::kStackDisplayRowId)->accessibleName(), "X");
}

// The longest texts whole on one line, at every scale the screen may have:
// a minus sign, the last digits and an exponent are the first to go when a
// row is too narrow for its text.
TEST_F(StackViewerTest, EveryRowShowsItsWholeTextOnOneLineAtEveryScale) {
    engine.displayType = DisplayType::Fixed;
    engine.digitCount = 9;
    engine.stack = {0.0L, -123456.0L, -8.888888888e-88L, 1.0e198L, -888888.888888888L};
    SetText(engine.entry, "-1.888888888E+88");
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE(scale);
        window::SetScreenScaleOverride(scale);
        StackViewer* v = Open();
        ASSERT_NE(v, nullptr);
        engine.displayType = DisplayType::Fixed;
        RoutedRefresh(*v);
        const std::string fixedX = v->ItemText(ids::kStackXRowId).toStdString();
        EXPECT_EQ(fixedX, "-123456.000000000");
        engine.displayType = DisplayType::Sci;
        RoutedRefresh(*v);
        EXPECT_EQ(RowsOf(*v), (Rows{"-1.234560000E+05", "-8.888888889E+05", "1.000000000E+198",
                                    "-8.888888888E-88", "-1.888888888E+88"}));
        for (DisplayType type : {DisplayType::Fixed, DisplayType::Sci}) {
            engine.displayType = type;
            RoutedRefresh(*v);
            for (int id : {ids::kStackXRowId, ids::kStackTRowId, ids::kStackZRowId,
                           ids::kStackYRowId, ids::kStackDisplayRowId}) {
                auto* row = qobject_cast<QLabel*>(v->Item(id));
                ASSERT_NE(row, nullptr);
                SCOPED_TRACE(row->text().toStdString());
                EXPECT_FALSE(row->wordWrap());
                EXPECT_LE(row->fontMetrics().horizontalAdvance(row->text()),
                          row->contentsRect().width());
                EXPECT_LE(row->fontMetrics().height(), row->contentsRect().height());
            }
        }
        v->Destroy();
        Settle();
    }
    window::SetScreenScaleOverride(std::nullopt);
}

TEST_F(StackViewerTest, DisplayRowFollowsTypingWhileLastXKeepsCellX) {
    Keys({engine::CommandId::Digit4, engine::CommandId::Enter});
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    const std::string lastX = RowsOf(*v).lastX;
    const char* typed[] = {"1", "12", "12.", "12.5"};
    const engine::CommandId keys[] = {engine::CommandId::Digit1, engine::CommandId::Digit2,
                                      engine::CommandId::Point, engine::CommandId::Digit5};
    for (int i = 0; i < 4; ++i) {
        engine.Execute(keys[i]);
        RoutedRefresh(*v);
        EXPECT_EQ(RowsOf(*v).x, typed[i]);
        EXPECT_EQ(RowsOf(*v).lastX, lastX);
    }
}

TEST_F(StackViewerTest, RowsAfterResults) {
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    Keys({engine::CommandId::Digit2, engine::CommandId::Enter, engine::CommandId::Digit3,
          engine::CommandId::Enter, engine::CommandId::Digit4, engine::CommandId::Multiply});
    RoutedRefresh(*v);
    EXPECT_EQ(RowsOf(*v), (Rows{"12.0000", "0.0000", "0.0000", "2.0000", "12.0000"}));
    engine.SetError();
    RoutedRefresh(*v);
    EXPECT_EQ(RowsOf(*v).x, "Error");
}

// After Preferences OK, the refresh that follows the command shows every
// cell row in the new type and digit count.
TEST_F(StackViewerTest, RowsTakeTheSettingsChosenInPreferences) {
    engine.stack = {0.0L, 1234.5L, -0.5L, 2.0L, 0.25L};
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    ScriptedModals modals;
    modals.onDialog = [](Dialog& d) {
        QTest::mouseClick(d.Item(resources::kPrefsSciId), Qt::LeftButton);
        auto* digits = qobject_cast<QLineEdit*>(d.Item(resources::kPrefsDigitsId));
        digits->selectAll();
        QTest::keyClicks(digits, "2");
        QTest::mouseClick(d.Item(window::DialogResult::Ok), Qt::LeftButton);
    };
    engine.Execute(engine::CommandId::Prefs);
    ASSERT_EQ(engine.displayType, DisplayType::Sci);
    ASSERT_EQ(engine.digitCount, 2);
    RoutedRefresh(*v);
    const Rows rows = RowsOf(*v);
    EXPECT_EQ(rows.lastX, "1.23E+03");
    EXPECT_EQ(rows.y, "-5.00E-01");
    EXPECT_EQ(rows.z, "2.00E+00");
    EXPECT_EQ(rows.t, "2.50E-01");
    EXPECT_EQ(rows.x, "0.00E+00");
}

// The viewer shows what it read last: a change made without a routed
// command (such as a paste) waits for the next refresh.
TEST_F(StackViewerTest, RowsChangeOnlyWhenRefreshed) {
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    const Rows before = RowsOf(*v);
    engine.PasteText("2.5");
    EXPECT_EQ(RowsOf(*v), before);
    RoutedRefresh(*v);
    EXPECT_EQ(RowsOf(*v).x, "2.5000");
}

// Enter, Esc and any command id reaching the viewer refresh it and never
// close it; the refresh reads the record and writes nothing back.
TEST_F(StackViewerTest, KeysAndCommandsOnlyRefresh) {
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    QPointer<QWidget> window = v->Window();
    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"Enter", [&] { QTest::keyClick(window, Qt::Key_Return); }},
        {"keypad Enter", [&] { QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Esc", [&] { QTest::keyClick(window, Qt::Key_Escape); }},
        {"id 1",
         [&] {
             v->SendCommand({window::DialogResult::Ok, 0, window::CommandSource::Control});
         }},
        {"id 2",
         [&] {
             v->SendCommand({window::DialogResult::Cancel, 0, window::CommandSource::Control});
         }},
        {"id 415",
         [&] {
             v->SendCommand({415, 0, window::CommandSource::Menu});
         }},
    };
    double cell = 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.stack.t = cell;
        const engine::EntryLine entry = engine.entry;
        c.send();
        Settle();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(IsStackViewerOpen());
        EXPECT_EQ(v->ItemText(ids::kStackTRowId).toDouble(), cell);
        EXPECT_EQ(engine.entry.text, entry.text);
        EXPECT_EQ(engine.entry.negative, entry.negative);
        EXPECT_EQ(engine.entry.open, entry.open);
        cell += 1.0;
    }
}

TEST_F(StackViewerTest, ClosingByItsCloseButtonClearsTheFlag) {
    StackViewer* v = Open();
    ASSERT_NE(v, nullptr);
    QPointer<QWidget> window = v->Window();
    window->close();
    Settle();
    EXPECT_FALSE(window);
    EXPECT_FALSE(IsStackViewerOpen());
    // A new viewer can be opened afterwards and shows the stack afresh.
    engine.stack.x = 8.0L;
    StackViewer* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RowsOf(*again).lastX, "8.0000");
    EXPECT_TRUE(IsStackViewerOpen());
}

// Like the keypad window, this parent owns the engine, which is gone by the
// time the window layer deletes the viewer with its parent.
class PadOwningEngine : public Dialog {
  public:
    PadOwningEngine() : Dialog(nullptr, kKeypadStandIn) {}
    testing_support::QuietHost quiet;
    engine::CalcEngine engine{quiet};
};

TEST_F(StackViewerTest, ClosingTheParentClosesTheViewerAndClearsTheFlag) {
    auto* owner = new PadOwningEngine;
    ASSERT_TRUE(owner->Create());
    auto* v = new StackViewer(owner->engine, owner);
    ASSERT_TRUE(v->Create());
    SetStackViewerOpen(true);
    QPointer<QWidget> window = v->Window();
    owner->Destroy();
    Settle();
    EXPECT_FALSE(window);
    EXPECT_FALSE(IsStackViewerOpen());
}

} // namespace
} // namespace corvex::display
