// SPDX-License-Identifier: MIT
// Dialog keyboard handling: Tab through the tab stops, the arrows through a
// group, Enter and Esc, mnemonics, and the focus notifications of edits.

#include "platform/window/controls.h"
#include "platform/window/dialog_internals.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace corvex::window {

// Turns key and focus events of a dialog's widgets into focus moves, radio marks and commands.
// Filter() receives the events; key presses go on to HandleKey(), which finds the focused
// control's index and picks a Tab move, a group move, a chosen id or a mnemonic. Controls are
// handled by their index in `items`, with -1 for no focus. Edits' focus changes are tracked in
// `focusNotified`, which both GiveFocus() and the real focus events update, so each change is
// reported once.
int DialogInternals::FocusedIndex() const {
    if (!window)
        return -1;
    QWidget* focus = window->focusWidget();
    while (focus) {
        int i = IndexOf(focus);
        if (i >= 0)
            return i;
        focus = focus->parentWidget();
    }
    return -1;
}

bool DialogInternals::CanTakeFocus(int i) const {
    const Slot& s = items[static_cast<size_t>(i)];
    // isHidden() rather than !isVisible(): before the window is first shown no control is visible,
    // yet the first tab stop is already looked for then.
    return s.widget && IsFocusableKind(s.control->kind) && s.widget->isEnabled() &&
           !s.widget->isHidden() && s.widget->focusPolicy() != Qt::NoFocus;
}

// The result is half-open. With six controls and the Group style on 0 and 3, index 4 steps back to
// 3 and forward to 6, giving {3, 6}. The forward search starts at i + 1, so a Group control's own
// style does not end its group.
std::pair<int, int> DialogInternals::GroupOf(int i) const {
    int begin = i;
    while (begin > 0 && !items[static_cast<size_t>(begin)].control->styles.Has(ControlStyle::Group))
        --begin;
    int end = i + 1;
    while (end < static_cast<int>(items.size()) &&
           !items[static_cast<size_t>(end)].control->styles.Has(ControlStyle::Group))
        ++end;
    return {begin, end};
}

void DialogInternals::GiveFocus(int i, Qt::FocusReason reason) {
    QWidget* w = items[static_cast<size_t>(i)].widget;
    w->setFocus(reason);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    // A window that is not active delivers no focus events; the edits
    // hear of the change now, and once (the events, when they come,
    // find them told).
    if (!w->hasFocus()) {
        ShowDefaultFor(i);
        // Goes over a copy because EditFocusOut() erases from the set, which would invalidate the
        // iterator of a loop over the set itself.
        for (QWidget* other : std::vector<QWidget*>(focusNotified.begin(), focusNotified.end()))
            if (other != w)
                EditFocusOut(other);
        if (items[static_cast<size_t>(i)].control->kind == ControlKind::Edit)
            EditFocusIn(w);
    }
}

void DialogInternals::EditFocusIn(QWidget* w) {
    // The edit is recorded before it is notified, so a focus event that arrives during or after
    // the notification finds it in the set and sends nothing more.
    if (focusNotified.insert(w).second) {
        int i = IndexOf(w);
        if (i >= 0)
            Notify(i, EditSetFocus);
    }
}

void DialogInternals::EditFocusOut(QWidget* w) {
    if (focusNotified.erase(w) > 0) {
        int i = IndexOf(w);
        if (i >= 0)
            Notify(i, EditKillFocus);
    }
}

void DialogInternals::ShowDefaultFor(int focused) {
    // `focused` must be a valid index here, never -1. Only the kind PushButton takes over the
    // default look; with the focus on another kind, the buttons styled DefaultButton get it back.
    const bool onPush =
        items[static_cast<size_t>(focused)].control->kind == ControlKind::PushButton;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        const Slot& s = items[static_cast<size_t>(k)];
        if (s.control->kind != ControlKind::PushButton || !s.widget)
            continue;
        const bool isDefault =
            onPush ? k == focused : s.control->styles.Has(ControlStyle::DefaultButton);
        static_cast<QPushButton*>(s.widget.data())->setDefault(isDefault);
    }
}

void DialogInternals::RadioChosen(int i) {
    auto [begin, end] = GroupOf(i);
    for (int k = begin; k < end; ++k) {
        const Slot& s = items[static_cast<size_t>(k)];
        if (k != i && s.control->kind == ControlKind::AutoRadioButton && s.widget)
            static_cast<QAbstractButton*>(s.widget.data())->setChecked(false);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(items[static_cast<size_t>(i)].widget.data()))
        b->setChecked(true);
    // Comes last, so that whoever handles the click already finds the new mark set and the others
    // cleared.
    Notify(i, Clicked);
}

void DialogInternals::FocusFirstTabStop() {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<size_t>(i)].control->styles.Has(ControlStyle::TabStop) &&
            CanTakeFocus(i)) {
            GiveFocus(i, Qt::TabFocusReason);
            return;
        }
}

void DialogInternals::MoveTab(bool forward) {
    const int n = static_cast<int>(items.size());
    if (n == 0)
        return;
    const int from = FocusedIndex();
    for (int step = 1; step <= n; ++step) {
        // Without a focus the search starts at the first control, or at the last when going
        // backward. Otherwise it wraps: with 5 controls, backward from 0 gives (-1 % 5 + 5) % 5 =
        // 4; the added n is needed because % keeps the minus sign. The last step comes back to
        // `from`, so a sole tab stop gets the focus again.
        int i = from < 0 ? (forward ? step - 1 : n - step)
                         : ((from + (forward ? step : -step)) % n + n) % n;
        if (items[static_cast<size_t>(i)].control->styles.Has(ControlStyle::TabStop) &&
            CanTakeFocus(i)) {
            GiveFocus(i, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void DialogInternals::MoveInGroup(int from, bool forward) {
    auto [begin, end] = GroupOf(from);
    const int size = end - begin;
    for (int step = 1; step < size; ++step) {
        // Wraps inside the group: in {3, 6}, forward from 5 gives 3 + (3 % 3 + 3) % 3 = 3, and
        // backward from 3 gives 3 + (-1 % 3 + 3) % 3 = 5. The steps stop short of a full round, so
        // a group of one does nothing.
        int i = begin + (((from - begin) + (forward ? step : -step)) % size + size) % size;
        if (CanTakeFocus(i)) {
            GiveFocus(i, Qt::OtherFocusReason);
            if (items[static_cast<size_t>(i)].control->kind == ControlKind::AutoRadioButton)
                RadioChosen(i);
            return;
        }
    }
}

void DialogInternals::ChooseId(int id) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Slot& s = items[static_cast<size_t>(i)];
        if (s.control->id == id && s.widget) {
            if (s.widget->isEnabled())
                Notify(i, Clicked);
            // The first control with this id and a live widget settles the matter. If it is
            // disabled the key has no effect; it does not turn into a DialogKey command.
            return;
        }
    }
    // The command may end the dialog, even inside a nested loop; the guard keeps the object from
    // being deleted until CommandReceived() has returned.
    CallGuard guard(owner);
    owner->CommandReceived(Command{id, 0, CommandSource::DialogKey});
}

void DialogInternals::ChooseEnter(int focused) {
    if (focused >= 0 && IsPushKind(items[static_cast<size_t>(focused)].control->kind)) {
        Notify(focused, Clicked);
        return;
    }
    for (const Slot& s : items)
        if (s.control->kind == ControlKind::PushButton &&
            s.control->styles.Has(ControlStyle::DefaultButton)) {
            // Goes by id through ChooseId(), so a disabled default button makes Enter do nothing
            // instead of falling through to id 1.
            ChooseId(s.control->id);
            return;
        }
    ChooseId(DialogResult::Ok);
}

int DialogInternals::MnemonicTarget(QChar letter, int focused) const {
    const int n = static_cast<int>(items.size());
    for (int step = 1; step <= n; ++step) {
        // Starts just after the focus and reaches the focused control last, so repeating a letter
        // that several controls share moves on from one to the next. With 4 controls and the focus
        // on 2 the order is 3, 0, 1, 2; without a focus it is 0, 1, 2, 3.
        int i = ((focused < 0 ? -1 : focused) + step) % n;
        const Slot& s = items[static_cast<size_t>(i)];
        if (!s.widget || !s.widget->isEnabled() || s.control->kind == ControlKind::Edit)
            continue;
        if (s.control->kind == ControlKind::Static && s.control->styles.Has(ControlStyle::NoPrefix))
            continue;
        // Both the template's text and the present one count, so a button whose text was changed
        // at run time still answers to its original letter.
        if (MnemonicOf(ToQString(s.control->text)) == letter ||
            MnemonicOf(TextOf(s.widget)) == letter)
            return i;
    }
    return -1;
}

void DialogInternals::ActOnMnemonic(int i) {
    const ControlKind kind = items[static_cast<size_t>(i)].control->kind;
    if (IsPushKind(kind)) {
        Notify(i, Clicked);
    } else if (kind == ControlKind::AutoRadioButton) {
        GiveFocus(i, Qt::ShortcutFocusReason);
        RadioChosen(i);
    } else {
        // A label's letter leads to the next control that takes the focus.
        for (int k = i + 1; k < static_cast<int>(items.size()); ++k)
            if (CanTakeFocus(k)) {
                GiveFocus(k, Qt::ShortcutFocusReason);
                if (items[static_cast<size_t>(k)].control->kind == ControlKind::AutoRadioButton)
                    RadioChosen(k);
                return;
            }
    }
}

// Works from the key code, not the typed text, so Shift and Caps Lock make no difference: Key_C
// gives 'A' + 2 = 'C'. Keys other than A to Z and 0 to 9 give a null QChar, which MnemonicFor()
// turns down.
QChar DialogInternals::LetterOf(const QKeyEvent& key) {
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return QChar(u'A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return QChar(u'0' + (k - Qt::Key_0));
    return QChar();
}

int DialogInternals::MnemonicFor(const QKeyEvent& key, int focused) const {
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QChar letter = LetterOf(key);
    if (letter.isNull() || mods.testFlag(Qt::ControlModifier))
        return -1;
    const bool inEdit =
        focused >= 0 && items[static_cast<size_t>(focused)].control->kind == ControlKind::Edit;
    // In an edit a bare letter is typing, so only Alt makes it a mnemonic there.
    if (!mods.testFlag(Qt::AltModifier) && inEdit)
        return -1;
    return MnemonicTarget(letter, focused);
}

// True means the dialog has used the key, and the filter then keeps it from the focused widget;
// false lets the widget handle it, as with arrows in an edit.
bool DialogInternals::HandleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int focused = FocusedIndex();
    const ControlTemplate* fc =
        focused >= 0 ? items[static_cast<size_t>(focused)].control : nullptr;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both go backward.
        MoveTab(key->key() == Qt::Key_Tab && !mods.testFlag(Qt::ShiftModifier));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (mods != Qt::NoModifier || !fc || fc->kind == ControlKind::Edit)
            return false;
        MoveInGroup(focused, key->key() == Qt::Key_Right || key->key() == Qt::Key_Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Only a multi-line edit that also has WantReturn keeps Enter for itself; in other edits
        // Enter chooses the default button.
        if (fc && fc->kind == ControlKind::Edit && fc->styles.Has(ControlStyle::MultiLine) &&
            fc->styles.Has(ControlStyle::WantReturn))
            return false;
        ChooseEnter(focused);
        return true;
    case Qt::Key_Escape:
        if (mods != Qt::NoModifier)
            return false;
        ChooseId(DialogResult::Cancel);
        return true;
    default:
        break;
    }
    int target = MnemonicFor(*key, focused);
    if (target < 0)
        return false;
    ActOnMnemonic(target);
    return true;
}

bool DialogInternals::Filter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto* w = qobject_cast<QWidget*>(watched);
        int i = IndexOf(w);
        if (i >= 0 && event->type() == QEvent::FocusIn)
            ShowDefaultFor(i);
        if (i >= 0 && items[static_cast<size_t>(i)].control->kind == ControlKind::Edit) {
            if (event->type() == QEvent::FocusIn)
                EditFocusIn(w);
            else
                EditFocusOut(w);
        }
        // The focus events are only observed; the widget still has to receive them to draw its
        // caret and focus mark.
        return false;
    }
    case QEvent::ShortcutOverride: {
        // A letter that is one of this dialog's mnemonics is the dialog's.
        auto* key = static_cast<QKeyEvent*>(event);
        if (MnemonicFor(*key, FocusedIndex()) >= 0) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
            // trying it as a shortcut; that press then comes through this filter and reaches
            // HandleKey().
            key->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        // Once the dialog has ended or its window is going, keys no longer choose commands or move
        // the focus.
        if (closing || owner->ended_)
            return false;
        return HandleKey(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}
} // namespace corvex::window
