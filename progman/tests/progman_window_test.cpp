// SPDX-License-Identifier: MIT
#include "platform/dos/dos_services.h"
#include "progman/group_store.h"
#include "progman/menu_files.h"
#include "progman/progman_hooks.h"
#include "progman/progman_window.h"
#include "progman/program_manager.h"
#include "progman/window_setting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace corvex;
using namespace corvex::progman;

// Checks how a stored window placement is read and how the Program Manager window follows its
// groups. The first tests parse Window values, then read one from an ini file on a temporary
// drive. The fixture tests send command strings through hooks_ to pm_, which works on store_; the
// changed callback refreshes window_, and the tests compare what the tree or the window then
// shows.
TEST(WindowSettingTest, ReadsTheWindowValue) {
    struct Case {
        const char* value;
        std::optional<QRect> frame;
        bool maximized = false;
    } const cases[] = {
        {"64 48 576 384 1", QRect(64, 48, 512, 336)},
        {"102 76 922 616 1", QRect(102, 76, 820, 540)},
        {"  0 0 640 480  ", QRect(0, 0, 640, 480)},
        {"10 20 110 220 3", QRect(10, 20, 100, 200), true},
        {"-5 -5 100 100 1", QRect(-5, -5, 105, 105)},
        {"", std::nullopt},
        {"64 48 576", std::nullopt},
        {"64 48 576 384 1 9", std::nullopt},
        {"64 48 x 384 1", std::nullopt},
        {"576 48 64 384 1", std::nullopt}, // right edge left of the left one
        {"64 384 576 384 1", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<WindowPlacement> p = ParseWindowSetting(QString::fromLatin1(c.value));
        // A mismatch ends the test here, because the lines below read both p and c.frame and need
        // them to be set together.
        ASSERT_EQ(p.has_value(), c.frame.has_value()) << c.value;
        if (p) {
            EXPECT_EQ(p->frame, *c.frame) << c.value;
            EXPECT_EQ(p->maximized, c.maximized) << c.value;
        }
    }
}

TEST(WindowSettingTest, IsReadFromProgmanIniInTheWindowsDirectory) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/WINDOWS");
    QFile ini(dir.path() + "/WINDOWS/PROGMAN.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The Window key under [Groups] is a decoy that would parse as a 1 by 1 frame. The wanted
    // section and key are in lower case while ReadWindowSetting asks for "Settings" and "Window",
    // so the lookup has to ignore case.
    ini.write("[Groups]\r\nWindow=1 1 2 2 1\r\n[settings]\r\nwindow = 64 48 576 384 1\r\n");
    ini.close();
    dos::DriveMap drives;
    drives.Set('C', dir.path().toStdString());
    dos::DosServices dos(drives, dir.path().toStdString());
    const std::optional<WindowPlacement> p = ReadWindowSetting(dos);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->frame, QRect(64, 48, 512, 336));
}

// The window of a Program Manager on a temporary drive C.
class ProgmanWindowTest : public ::testing::Test {
  protected:
    ProgmanWindowTest()
        : dos_(Drives(), dir_.path().toStdString()),
          files_({dir_.path() + "/apps", dir_.path() + "/dirs", dir_.path() + "/merged"}, dos_),
          pm_(store_, dir_.path() + "/groups.json", files_, dos_), hooks_(pm_),
          window_(store_, dos_) {
        // The lambda reaches window_ through this, so it is set only now that every member is
        // built.
        pm_.changed = [this] { window_.Refresh(); };
        hooks_.SetWindow(&window_);
        window_.show();
    }
    // Runs while dos_ is being initialised, so it may use only dir_, which is declared before it.
    dos::DriveMap Drives() const {
        QDir().mkpath(dir_.path() + "/c");
        dos::DriveMap map;
        map.Set('C', (dir_.path() + "/c").toStdString());
        return map;
    }
    // The tree as "group: item, item" lines.
    QStringList Shown() const {
        QStringList out;
        QTreeWidget* tree = window_.Tree();
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            QStringList items;
            for (int i = 0; i < group->childCount(); ++i)
                items << group->child(i)->text(0);
            // An expanded group is marked, and one without items keeps the blank after its colon,
            // as in "Tools (open): ".
            out << group->text(0) + (group->isExpanded() ? " (open): " : ": ") + items.join(", ");
        }
        return out;
    }

    // Declared first, so that it is built before the members that take paths from it and removed
    // after they are gone.
    QTemporaryDir dir_;
    dos::DosServices dos_;
    GroupStore store_;
    MenuFiles files_;
    ProgramManager pm_;
    ProgmanHooks hooks_;
    ProgmanWindow window_;
};

TEST_F(ProgmanWindowTest, ListsTheGroupsAsCommandsArrive) {
    EXPECT_EQ(hooks_
                  .Execute("[creategroup(Corvex)][additem(C:\\CORVEX.EXE,\"Calc\")]"
                           "[additem(C:\\README.TXT,\"Read Me\")][creategroup(Tools)]")
                  .status,
              0x8000);
    EXPECT_EQ(Shown(), QStringList({"Corvex (open): Calc, Read Me", "Tools (open): "}));
    // Show value 2 collapses the group but leaves its items in the tree. The unknown group on the
    // next line gives status 0 and changes nothing.
    EXPECT_EQ(hooks_.Execute("[showgroup(Corvex,2)]").status, 0x8000);
    EXPECT_EQ(hooks_.Execute("[showgroup(Nobody,2)]").status, 0);
    EXPECT_EQ(Shown(), QStringList({"Corvex: Calc, Read Me", "Tools (open): "}));
    EXPECT_EQ(hooks_.Execute("[deletegroup(Corvex)]").status, 0x8000);
    EXPECT_EQ(Shown(), QStringList({"Tools (open): "}));
}

TEST_F(ProgmanWindowTest, WindowOperationsActOnTheWindow) {
    hooks_.SetEnabled(false);
    EXPECT_FALSE(window_.isEnabled());
    hooks_.SetEnabled(true);
    EXPECT_TRUE(window_.isEnabled());
    // Minimised first, so that Restore has a state to undo.
    window_.showMinimized();
    hooks_.Restore();
    EXPECT_FALSE(window_.isMinimized());
    hooks_.BringToTop();
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(ProgmanWindowTest, DoubleClickStartsAnItem) {
    const QString marker = dir_.path() + "/started";
    QFile program(dir_.path() + "/c/RUN.EXE");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The "program" is a shell script whose only effect is the marker file, and it needs the
    // execute permission set below to be started.
    program.write(("#!/bin/sh\necho ran > '" + marker + "'\n").toUtf8());
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    ASSERT_EQ(hooks_.Execute("[creategroup(G)][additem(C:\\RUN.EXE,\"Run\")]").status, 0x8000);

    QTreeWidget* tree = window_.Tree();
    QTreeWidgetItem* group = tree->topLevelItem(0);
    EXPECT_FALSE(window_.StartItem(group)); // a group is not started
    QTreeWidgetItem* item = group->child(0);
    // Item rectangles are dependable only once the window is on screen and laid out; the click
    // position is taken from one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    ASSERT_FALSE(rect.isEmpty());
    // A double-click as the system delivers it: a click, then the second
    // press that makes it a double-click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QElapsedTimer t;
    t.start();
    // The script runs as a process of its own, so the marker may appear late. qWait keeps events
    // flowing meanwhile, and the loop gives up after 10 seconds.
    while (!QFile::exists(marker) && t.elapsed() < 10000)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(marker));
}

} // namespace
