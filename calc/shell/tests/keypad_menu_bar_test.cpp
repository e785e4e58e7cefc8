// SPDX-License-Identifier: MIT
// The keypad's menu bar as a keyboard user and assistive technology meet it:
// one bar with Data, User and Help (Help at its right end), the arrow keys
// going through all three, and the accessible tree listing them with their
// items; the program announced by its name.

#include "calc/resources/resource_ids.h"
#include "keypad_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

namespace corvex::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Null when no popup is open or the open one is not a menu, so comparing it with a menu is simply
// false while the wait loops below are still polling.
QMenu* OpenPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST_F(KeypadTest, TheArrowKeysGoThroughDataUserAndHelpInOneBar) {
    const auto bars = keypad->Window()->findChildren<QMenuBar*>();
    // The search goes through all descendants, so a second bar nested in some other widget, such
    // as one made for Help alone, would be found and fail here.
    ASSERT_EQ(bars.size(), 1);
    QMenuBar* bar = bars.front();
    QMenu* data = keypad->MenuPopup(0);
    QMenu* user = keypad->MenuPopup(1);
    QMenu* help = keypad->MenuPopup(2);
    ASSERT_NE(help, nullptr);
    // Help stands at the right end, apart from Data and User.
    EXPECT_LT(bar->actionGeometry(user->menuAction()).right(),
              bar->actionGeometry(help->menuAction()).left());
    // Allows a margin of about 12 pixels: in a bar 200 wide, Help's last pixel must be at 188 or
    // beyond.
    EXPECT_GE(bar->actionGeometry(help->menuAction()).right(), bar->width() - 12);

    bar->setActiveAction(data->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenPopup() == data; }));
    // Starting from Data, three steps to the right visit User and Help and wrap round to Data.
    const std::vector<QMenu*> rightwards = {user, help, data};
    for (QMenu* next : rightwards) {
        // The key goes to whichever popup is open at that moment, so each step depends on the wait
        // of the step before having succeeded.
        QTest::keyClick(OpenPopup(), Qt::Key_Right);
        EXPECT_TRUE(QTest::qWaitFor([&] { return OpenPopup() == next; }))
            << next->title().toStdString();
    }
    // Data is open again after the full round, so one step left must wrap the other way, to Help.
    QTest::keyClick(OpenPopup(), Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenPopup() == help; }));
    // One Escape for the popup and one for the bar, so that neither is left active when the test
    // ends.
    QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
}

// Looks at direct children and keeps their order. Children of another role, such as separators,
// are left out, so callers can compare the result with the visible item texts alone.
std::vector<std::string> ChildNames(QAccessibleInterface* iface, QAccessible::Role role) {
    std::vector<std::string> names;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i); child && child->role() == role)
            names.push_back(child->text(QAccessible::Name).toStdString());
    return names;
}

// Depth first, starting with the interface itself: the first match in tree order wins. A null
// interface gives null, which lets the recursion pass on children that have none.
QAccessibleInterface* FindRole(QAccessibleInterface* iface, QAccessible::Role role) {
    if (!iface)
        return nullptr;
    if (iface->role() == role)
        return iface;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* found = FindRole(iface->child(i), role))
            return found;
    return nullptr;
}

TEST_F(KeypadTest, TheAccessibleTreeListsEveryMenuWithItsItems) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(keypad->Window());
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* bar = FindRole(window, QAccessible::MenuBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_THAT(ChildNames(bar, QAccessible::MenuItem), ElementsAre("Data", "User", "Help"));

    // Indexed by the position of the menu in the bar: Data, User, Help.
    const std::vector<std::vector<std::string>> items = {
        {"Copy to Clipboard", "Paste from Clipboard", "Exit"},
        {"Stack Viewer..."},
        {"Index", "Using help", "About..."},
    };
    // Counts menus, not children of the bar: the bar may have children of other roles, which are
    // skipped without using up an entry of the table.
    int popup = 0;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* menu = bar->child(i);
        if (menu->role() != QAccessible::MenuItem)
            continue;
        SCOPED_TRACE(menu->text(QAccessible::Name).toStdString());
        // Must come before the lookup in the table, which a fourth menu would overrun.
        ASSERT_LT(popup, static_cast<int>(items.size()));
        // The popup is a descendant of its title's menu item in the accessible tree, so the search
        // starts there and cannot pick up a neighbour's list.
        QAccessibleInterface* list = FindRole(menu, QAccessible::PopupMenu);
        ASSERT_NE(list, nullptr);
        EXPECT_THAT(ChildNames(list, QAccessible::MenuItem), ElementsAreArray(items[popup]));
        ++popup;
    }
    // Without this a bar exposing fewer menus would pass, as the loop would just check less.
    EXPECT_EQ(popup, 3);
}

TEST(KeypadProgramName, TheProgramIsAnnouncedAsCorvex) {
    // The application name belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const QString before = QCoreApplication::applicationName();
    shell::CalcApp::NameTheProgram();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    // The toolkit's accessible application object takes its name from the application name, which
    // is what a screen reader announces.
    EXPECT_EQ(application->text(QAccessible::Name), "Corvex");
    // Desktops use this id to match the program's windows with its desktop entry.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.corvex.Corvex");
    QCoreApplication::setApplicationName(before);
}

} // namespace
} // namespace corvex::testing
