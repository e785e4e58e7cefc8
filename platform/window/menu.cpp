// SPDX-License-Identifier: MIT
#include "platform/window/menu.h"

#include "platform/translations/translations.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QString>
#include <QStyleFactory>

#include <functional>

namespace corvex::window {
namespace {

// An icon made only when it is first drawn or asked for its pictures.
class DeferredIcon : public QIconEngine {
  public:
    explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made_ ? icon_.actualSize(size, mode, state) : size;
    }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

  private:
    const QIcon& Made() {
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

// The program's style once a window with a menu bar is made: the toolkit's
// own, with two changes for menu bars.
// - A separator among a bar's items puts every item after it at the bar's
//   right end (the toolkit does this only for styles that ask for it). The
//   bar stays one bar, so the arrow keys go from the last item on the left
//   to the first on the right, and assistive technology sees every pop-up.
// - The picture of the button that a bar shows when its items do not fit is
//   made when that button is first drawn. Every bar makes that button at
//   once; its picture is a file whose format the toolkit finds by loading
//   every image format plug-in it has, at the start of the program, for a
//   button that a window of fixed size never shows.
class MenuBarStyle : public QProxyStyle {
  public:
    explicit MenuBarStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        QStyle* base = baseStyle();
        return QIcon(new DeferredIcon([base, icon] { return base->standardIcon(icon); }));
    }
};

void UseMenuBarStyle() {
    QStyle* current = QApplication::style();
    if (!current || dynamic_cast<MenuBarStyle*>(current))
        return;
    // A fresh instance of the same style underneath: the application deletes
    // the style it replaces.
    if (QStyle* base = QStyleFactory::create(current->name()))
        QApplication::setStyle(new MenuBarStyle(base));
}

// A menu bar that stays in its window. Made with the native (desktop
// global) menu bar refused, so the toolkit does not first ask the session
// bus for a global menu it would drop at once: that query is a blocking
// round trip, and where no bus runs, an attempt to start one.
QMenuBar* InWindowMenuBar(QWidget* parent) {
    UseMenuBarStyle();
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
            // The rest of the bar sits at its right end (MenuBarStyle).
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
