// SPDX-License-Identifier: MIT
#pragma once

// Program Manager's window: its groups and their items in a tree. A
// double-click on an item starts it. The conversation's window operations
// (bring to top, restore, disable while an installer drives it) act on it.

#include "platform/dos/dos_services.h"
#include "progman/group_store.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace corvex::progman {

class ProgmanWindow : public QWidget {
    Q_OBJECT
  public:
    ProgmanWindow(const GroupStore& store, const dos::DosServices& dos);

    // Shows the groups as they are now.
    void Refresh();

    // The tree, for tests.
    QTreeWidget* Tree() const { return tree_; }

    // Starts the item of a tree row; false for a group row or an item whose
    // program could not be started.
    bool StartItem(QTreeWidgetItem* row);

  private:
    const GroupStore& store_;
    const dos::DosServices& dos_;
    QTreeWidget* tree_;
};

} // namespace corvex::progman
