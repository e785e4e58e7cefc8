#include "platform/window/menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QString>

namespace corvex::window {
namespace {

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A menu bar that stays in its window. Made with the native (desktop
// global) menu bar refused, so the toolkit does not first ask the session
// bus for a global menu it would drop at once: that query is a blocking
// round trip, and where no bus runs, an attempt to start one.
QMenuBar* InWindowMenuBar(QWidget* parent) {
    const bool refused = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    auto* bar = new QMenuBar(parent);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, refused);
    bar->setNativeMenuBar(false);
    return bar;
}

// The bar's own style: the toolkit's, except that a separator among the
// bar's items puts every item after it at the bar's right end (the toolkit
// does this only for styles that ask for it). The bar stays one bar, so the
// arrow keys go from the last item on the left to the first on the right, and
// assistive technology sees every pop-up in it.
class RightEndStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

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
            // The rest of the bar sits at its right end.
            atRightEnd = true;
            auto* style = new RightEndStyle;
            style->setParent(bar);
            bar->setStyle(style);
            bar->addSeparator();
        }
        QMenu* m = bar->addMenu(ToQString(popup.text));
        m->menuAction()->setEnabled(!popup.flags.Has(MenuItemFlag::Grayed));
        AddItems(m, popup.items);
        const int popupIndex = index++;
        popups_.push_back(m);
        QObject::connect(m, &QMenu::aboutToShow, m, [this, popupIndex] { opening_(popupIndex); });
    }
}

void WindowMenu::AddItems(QMenu* m, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& item : items) {
        if (item.flags.Has(MenuItemFlag::Separator)) {
            m->addSeparator();
        } else if (!item.items.empty()) {
            AddItems(m->addMenu(ToQString(item.text)), item.items);
        } else {
            QAction* a = m->addAction(ToQString(item.text));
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
