// SPDX-License-Identifier: MIT
#include "progman/progman_window.h"

#include "platform/translations/translations.h"
#include "progman/menu_files.h"

#include <QHeaderView>
#include <QProcess>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvex::progman {

namespace {
// Shows the store's groups and items as a two-level tree and starts an item on a double-click.
// Refresh rebuilds every row from the store and puts the group's name, and for an item its number,
// into the row's data. StartItem looks the item up in the store again by these two, so a row holds
// no pointer into the store, and one whose item is gone starts nothing.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;

QString Tr(const char* text) {
    return translations::Translate("ProgmanWindow", text);
}
} // namespace

ProgmanWindow::ProgmanWindow(const GroupStore& store, const dos::DosServices& dos)
    : store_(store), dos_(dos), tree_(new QTreeWidget(this)) {
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("ProgmanWindow", "Program Manager")));
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({Tr(QT_TRANSLATE_NOOP("ProgmanWindow", "Name")),
                            Tr(QT_TRANSLATE_NOOP("ProgmanWindow", "Command line"))});
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row, int) { StartItem(row); });
    Refresh();
}

void ProgmanWindow::Refresh() {
    tree_->clear();
    for (const Group& group : store_.Groups()) {
        auto* groupRow = new QTreeWidgetItem(tree_, {group.name});
        groupRow->setData(0, kGroupRole, group.name);
        QFont font = groupRow->font(0);
        font.setBold(group.name == store_.Active());
        groupRow->setFont(0, font);
        for (const Item& item : group.items) {
            auto* row = new QTreeWidgetItem(groupRow, {item.description, item.commandLine});
            row->setData(0, kGroupRole, group.name);
            // Group rows get no number; StartItem tells the two kinds of row apart by whether this
            // value is there.
            row->setData(0, kItemRole, item.number);
        }
        // A group shown as an icon stays folded.
        groupRow->setExpanded(group.show != kShowIcon);
    }
}

bool ProgmanWindow::StartItem(QTreeWidgetItem* row) {
    if (!row || !row->data(0, kItemRole).isValid())
        return false;
    const Group* group = store_.Find(row->data(0, kGroupRole).toString());
    if (!group)
        return false;
    const int number = row->data(0, kItemRole).toInt();
    for (const Item& item : group->items) {
        if (item.number != number)
            continue;
        const std::optional<QStringList> launch = ItemLaunch(item, dos_);
        // The list's first element is the program and the rest its arguments: a document opened
        // with xdg-open gives "xdg-open" and then its path, a program file leaves mid(1) empty.
        return launch && QProcess::startDetached(launch->front(), launch->mid(1));
    }
    return false;
}

} // namespace corvex::progman
