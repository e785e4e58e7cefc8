// SPDX-License-Identifier: MIT
#include "platform/window/menu.h"

#include "platform/window/accessible_controls.h"

#include "platform/translations/translations.h"
#include "platform/window/program_style.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace corvex::window {
namespace {

// A menu bar that stays in its window. Made with the native (desktop
// global) menu bar refused, so the toolkit does not first ask the session
// bus for a global menu it would drop at once: that query is a blocking
// round trip, and where no bus runs, an attempt to start one.
QMenuBar* InWindowMenuBar(QWidget* parent) {
    UseProgramStyle();
    const bool refused = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    auto* bar = new QMenuBar(parent);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, refused);
    bar->setNativeMenuBar(false);
    return bar;
}

} // namespace

WindowMenu::WindowMenu(const MenuTemplate& menu, QWidget* window, ChosenSink chosen,
                       OpeningSink opening)
    : chosen_(std::move(chosen)), opening_(std::move(opening)) {
    bar_ = InWindowMenuBar(window);
    QMenuBar* bar = bar_;
    bool atRightEnd = false;
    int index = 0;
    for (const MenuItemTemplate& popup : menu.popups) {
        if (popup.flags.Has(MenuItemFlag::RightJustify) && !atRightEnd) {
            // The rest of the bar sits at its right end (ProgramStyle).
            atRightEnd = true;
            bar->addSeparator();
        }
        QMenu* m = bar->addMenu(translations::Translate(menu.name, popup.text));
        m->menuAction()->setEnabled(!popup.flags.Has(MenuItemFlag::Grayed));
        AddItems(m, menu.name, popup.items);
        const int popupIndex = index++;
        popups_.push_back(m);
        QObject::connect(m, &QMenu::aboutToShow, m, [this, popupIndex] { opening_(popupIndex); });
    }
}

void WindowMenu::AddItems(QMenu* m, std::string_view context,
                          std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& item : items) {
        if (item.flags.Has(MenuItemFlag::Separator)) {
            m->addSeparator();
        } else if (!item.items.empty()) {
            AddItems(m->addMenu(translations::Translate(context, item.text)), context, item.items);
        } else {
            QAction* a = m->addAction(translations::Translate(context, item.text));
            a->setEnabled(!item.flags.Has(MenuItemFlag::Grayed));
            if (item.flags.Has(MenuItemFlag::Checked)) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            const int id = item.id;
            a->setProperty(kCommandItem, true);
            QObject::connect(a, &QAction::triggered, a, [this, id] { chosen_(id); });
            actions_.emplace(id, a);
        }
    }
}

QMenuBar* WindowMenu::Bar() const {
    return bar_;
}

QAction* WindowMenu::Item(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* WindowMenu::Popup(int index) const {
    if (index < 0 || index >= static_cast<int>(popups_.size()))
        return nullptr;
    return popups_[static_cast<size_t>(index)];
}

} // namespace corvex::window
