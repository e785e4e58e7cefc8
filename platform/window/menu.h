// SPDX-License-Identifier: MIT
#pragma once

// A window's menu bar made from a MenuTemplate: its pop-ups in bar order,
// each item an action that reports its id when chosen. Used by the dialog
// builder for templates that name a menu; programs reach the items through
// Dialog::MenuItem() and Dialog::MenuPopup().

#include "platform/window/dialog_template.h"

#include <QPointer>

#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace corvex::window {

class WindowMenu {
  public:
    // An item with this id was chosen.
    using ChosenSink = std::function<void(int id)>;
    // The pop-up at this index (in bar order) is about to open.
    using OpeningSink = std::function<void(int popupIndex)>;

    // Builds the bar as a child of `window`; the widgets belong to the
    // window. Pop-ups flagged RightJustify, and every one after, sit at the
    // bar's right end.
    WindowMenu(const MenuTemplate& menu, QWidget* window, ChosenSink chosen, OpeningSink opening);

    QMenuBar* Bar() const;
    // The item with that id, or null.
    QAction* Item(int id) const;
    // The pop-up at `index` in bar order, or null.
    QMenu* Popup(int index) const;

  private:
    // The items' texts are translated in `context`, the menu's name.
    void AddItems(QMenu* menu, std::string_view context, std::span<const MenuItemTemplate> items);

    ChosenSink chosen_;
    OpeningSink opening_;
    QPointer<QMenuBar> bar_;
    std::vector<QMenu*> popups_;
    std::map<int, QAction*> actions_;
};

} // namespace corvex::window
