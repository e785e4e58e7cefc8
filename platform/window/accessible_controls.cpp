// SPDX-License-Identifier: MIT
#include "platform/window/accessible_controls.h"

#include "platform/window/controls.h"
#include "platform/window/dialog_internals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace corvex::window {
namespace {

// An automatic radio button: a radio button whose checked state is the one
// the screen shows. Toggle and Press click it, as the mouse does, so the
// dialog's own handling (the other buttons of its group unmarked, the
// dialog told) runs; a marked button stays marked.
class AccessibleRadio : public QAccessibleWidget {
  public:
    explicit AccessibleRadio(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        // A name set by the program wins and is left to the base class; only without one does the
        // button's own label serve.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return DialogInternals::ShownText(Button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Asked of the button at each query, so there is no copy here that has to follow the
        // group's changes.
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        // A disabled button offers neither action, while whatever the base class lists is still
        // passed on.
        if (widget()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            // Tested again because a client may ask for an action without having read the names,
            // or after the button was disabled. The request then ends here without effect and does
            // not go on to the base class.
            if (widget()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    // The static cast holds because the constructor accepts nothing but a QRadioButton.
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// A static: its name is the text it shows (unless the program named it),
// and the text interface reads that text, so a text that changes (a status
// line, the calculator's display) is heard as it is.
class AccessibleStatic : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleStatic(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast has to come before the change to void*: the text interface is the second base,
        // at another address than the start of the object, and the caller turns the pointer
        // straight back into that type. Returning plain this would give it a wrong address.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Shown();
        // Given even when the program has named the label, so a named display still tells its
        // content through the value.
        if (t == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = Label()->wordWrap();
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // Added only when the caller's filter asks for this kind of relation. A buddy for which no
        // interface can be had is left out, so no null pointer is added to the list.
        if ((match & QAccessible::Labelled) && Label()->buddy())
            if (QAccessibleInterface* named =
                    QAccessible::queryAccessibleInterface(Label()->buddy()))
                found.append({named, QAccessible::Labelled});
        return found;
    }

    // ---- QAccessibleTextInterface: a text without caret or selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString shown = Shown();
        // Start is clamped first and end is then kept at or above it, so the length is never
        // negative. With "1234" shown, (2, 99) gives "34", (3, 1) gives "", and a negative end
        // means up to the last character.
        start = std::clamp(start, 0, int(shown.size()));
        end = end < 0 ? int(shown.size()) : std::clamp(end, start, int(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return int(Shown().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        const QFontMetrics metrics(Label()->font());
        const QRect area = Label()->contentsRect();
        // The left edge is the width of the text before offset, counted from the left of the
        // contents area; the result is in screen coordinates. An offset at the end of the text
        // gives a rectangle of no width.
        const int x = metrics.horizontalAdvance(shown.left(offset));
        const QPoint corner = Label()->mapToGlobal(area.topLeft());
        return QRect(corner.x() + x, corner.y(),
                     offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0,
                     metrics.height());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

  private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    // The name, the value and the text interface all read the label through this at the time of
    // the call, so they agree with each other without any notice of a change.
    QString Shown() const { return Label()->text(); }
};

// A control showing an amount in a range: a progress bar whose value is the
// percentage shown, read only.
class AccessibleRange : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    AccessibleRange(QWidget* w, const RangeValue* value)
        : QAccessibleWidget(w, QAccessible::ProgressBar), value_(value) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        // The same number as currentValue, as text: 42 reads as "42%".
        if (t == QAccessible::Value)
            return QString::number(value_->PercentShown()) + u'%';
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // The amount is given as a percentage, not in the control's own units, which is why the bounds
    // below are fixed at 0 and 100. NotifyValueChanged sends the same figure.
    QVariant currentValue() const override { return value_->PercentShown(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    // Not owned. LayerInterface gets it by casting the widget itself, so it points into the same
    // object and is valid just as long as the widget is.
    const RangeValue* value_;
};

// A control that is only drawn: a filler with no name, no value and no
// action, which a screen reader passes over.
class AccessibleDecoration : public QAccessibleWidget {
  public:
    explicit AccessibleDecoration(QWidget* w) : QAccessibleWidget(w, QAccessible::Whitespace) {}

    // Empty for every kind of text, so even an accessible name set on the widget is not passed on.
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        return s;
    }
    QStringList actionNames() const override { return {}; }
};

// A message box: an alert named by its caption, its text as description
// (the text is also its label child, read as it is shown).
class AccessibleAlert : public QAccessibleWidget {
  public:
    explicit AccessibleAlert(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        auto* box = static_cast<QMessageBox*>(widget());
        // The caption is the name in every case; the base class is not asked, so an accessible
        // name set on the box has no effect here.
        if (t == QAccessible::Name)
            return box->windowTitle();
        if (t == QAccessible::Description)
            return box->text();
        return QAccessibleWidget::text(t);
    }
};

// A command item of a window's menu. Its Press chooses it as a click does,
// once the request that asked for it has been answered: the command may run
// a modal dialog, and assistive technology that waited for the answer until
// the dialog ended would be stuck meanwhile.
class AccessibleCommandItem : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit AccessibleCommandItem(QAction* action) : action_(action) {}

    // The interface can outlive its action, and action_ then turns null. The methods that use the
    // action or its menu test for that themselves instead of counting on the caller to ask here
    // first.
    bool isValid() const override { return action_ && Menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QMenu* menu = Menu();
        // Also null while the menu's window has no native handle yet, as before it is first shown.
        return menu && menu->window() ? menu->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!action_)
            return QString();
        // The part before the first tab is the label, the rest the key: "&Copy\tCtrl+C" hands
        // "&Copy" to ShownText for the name and gives "Ctrl+C" as the accelerator. Without a tab
        // the accelerator is empty.
        const QString given = action_->text();
        if (t == QAccessible::Name)
            return DialogInternals::ShownText(given.section(u'\t', 0, 0));
        if (t == QAccessible::Accelerator)
            return given.section(u'\t', 1);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QMenu* menu = Menu();
        if (!menu || !action_)
            return QRect();
        // This rectangle is in the menu's own coordinates, while accessibility expects those of
        // the screen, hence the mapping of its corner.
        const QRect r = menu->actionGeometry(action_);
        return QRect(menu->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenu* menu = Menu();
        if (!action_ || !menu)
            return s;
        s.focusable = true;
        s.disabled = !action_->isEnabled();
        // An item of a closed menu counts as invisible even if the action itself is set to be
        // shown.
        s.invisible = !action_->isVisible() || !menu->isVisible();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        // Items are no widgets and cannot hold the focus. The menu's active item is the one the
        // keys act on, so it is reported as focused.
        if (menu->activeAction() == action_)
            s.focused = s.selected = s.hotTracked = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        return action_ && action_->isEnabled() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !action_)
            return;
        // A timer of 0 fires from the event loop, after this call has returned. With the action as
        // context, the timer is dropped if the action is destroyed first. The lambda copies the
        // pointer and does not capture this, since the interface may be gone by then.
        QTimer::singleShot(0, action_.data(), [action = action_] {
            // The action may have been disabled between the request and this moment.
            if (!action || !action->isEnabled())
                return;
            if (auto* menu = qobject_cast<QMenu*>(action->parent()); menu && menu->isVisible())
                menu->hide(); // as a click closes it
            // Comes last, as the command may run an event loop of its own or destroy the action;
            // nothing here touches the action afterwards.
            action->trigger();
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // The menu is taken from the action's QObject parent, not from the menus that show it. An
    // action with any other parent gives null here, and its interface is then not valid.
    QMenu* Menu() const { return qobject_cast<QMenu*>(action_ ? action_->parent() : nullptr); }
    QPointer<QAction> action_;
};

// Chooses by the object itself, so the class name Qt passes is ignored. Null leaves the object to
// Qt's other factories. Qt keeps a returned interface in its cache and deletes it, so nothing is
// freed here.
QAccessibleInterface* LayerInterface(const QString&, QObject* object) {
    // Actions are tested first because they are no widgets. Only those carrying the kCommandItem
    // property are taken over.
    if (auto* action = qobject_cast<QAction*>(object))
        return action->property(kCommandItem).toBool() ? new AccessibleCommandItem(action)
                                                       : nullptr;
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    // A dialog's window: a dialog, or the program's frame for a main window.
    if (auto* top = dynamic_cast<DialogInternals::TopWindow*>(w))
        return new QAccessibleWidget(top,
                                     top->IsPopup() ? QAccessible::Dialog : QAccessible::Window);
    // Tested before the classes below, so a static or a range control marked as decoration becomes
    // a filler and does not get the interface of its kind.
    if (w->property(kDecoration).toBool())
        return new AccessibleDecoration(w);
    if (auto* radio = dynamic_cast<AutoRadioButton*>(w))
        return new AccessibleRadio(radio);
    if (auto* label = dynamic_cast<StaticText*>(w))
        return new AccessibleStatic(label);
    if (auto* value = dynamic_cast<const RangeValue*>(w))
        return new AccessibleRange(w, value);
    // Matched by the class name in the meta-object, so any other QMessageBox falls through to null
    // and keeps Qt's own interface.
    if (auto* box = qobject_cast<QMessageBox*>(w);
        box && box->inherits("corvex::window::MessageBoxWidget"))
        return new AccessibleAlert(box);
    return nullptr;
}

} // namespace

void NotifyValueChanged(QWidget* control) {
    // Null for a control that shows no range, and for a null control too; both are passed over
    // quietly.
    auto* value = dynamic_cast<const RangeValue*>(control);
    if (!value)
        return;
    QAccessibleValueChangeEvent event(control, value->PercentShown());
    QAccessible::updateAccessibility(&event);
}

void NotifyStaticTextChanged(QWidget* label, const QString& before) {
    if (!label)
        return;
    auto* shown = qobject_cast<QLabel*>(label);
    // Has to be called after the new text is set, with the old one in before: the new text is read
    // from the label. An equal text sends no event, so setting the same text again is not
    // announced.
    if (!shown || shown->text() == before)
        return;
    // The shown text is the name only while the program has set none, as in
    // AccessibleStatic::text; with a set name the name has not changed.
    if (label->accessibleName().isEmpty()) {
        QAccessibleEvent named(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    // Reports the whole text as replaced from position 0, without looking for the part that
    // differs: "12" becoming "125" is sent as "12" removed and "125" inserted.
    QAccessibleTextUpdateEvent changed(label, 0, before, shown->text());
    QAccessible::updateAccessibility(&changed);
}

void InstallAccessibleControls() {
    // The static is initialised on the first call alone, so further calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&LayerInterface);
        return true;
    }();
    (void)installed;
}

} // namespace corvex::window
