#include "platform/window/dialog.h"

#include "platform/window/accelerators.h"
#include "platform/window/bitmap.h"
#include "platform/window/controls.h"
#include "platform/window/modal_observer.h"
#include "platform/window/modal_state.h"
#include "platform/window/resources.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <set>
#include <string>

namespace corvex::window {
namespace {

std::map<std::string, ControlFactory>& ControlClasses() {
    static std::map<std::string, ControlFactory> classes;
    return classes;
}

std::string LowerName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr const char* kGivenText = "corvexGivenText";

bool IsFocusableKind(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::AutoRadioButton:
    case ControlKind::Edit:
    case ControlKind::Custom:
        return true;
    default:
        return false;
    }
}

bool IsPushKind(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::OwnerDrawButton;
}

Qt::Alignment AlignmentOf(const ControlTemplate& c) {
    if (c.styles.Has(ControlStyle::AlignCenter))
        return Qt::AlignHCenter;
    if (c.styles.Has(ControlStyle::AlignRight))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

// Everything the dialog object keeps of its window.
class DialogInternals {
  public:
    struct Slot {
        const ControlTemplate* control;
        QPointer<QWidget> widget;
    };

    // The client area: the ground, then the dialog's own painting.
    class ClientArea : public QWidget {
      public:
        explicit ClientArea(Dialog* owner) : owner_(owner) {}

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            const ControlColors colors = owner_->ColorsFor(ColorTarget::Dialog);
            painter.fillRect(rect(),
                             colors.ground ? *colors.ground : palette().color(QPalette::Window));
            painter.save();
            owner_->Paint(painter);
            painter.restore();
        }

      private:
        Dialog* owner_;
    };

    // The top-level window: the close button and moves go to the object.
    class TopWindow : public QWidget {
      public:
        TopWindow(Dialog* owner, QWidget* parent, Qt::WindowFlags flags)
            : QWidget(parent, flags), owner_(owner) {}

      protected:
        void closeEvent(QCloseEvent* event) override {
            event->ignore();
            owner_->CloseRequested();
        }
        void moveEvent(QMoveEvent*) override {
            if (owner_->in_ && owner_->in_->client)
                owner_->Moved(owner_->in_->client->mapToGlobal(QPoint(0, 0)));
        }

      private:
        Dialog* owner_;
    };

    class TimerHost : public QObject {
      public:
        explicit TimerHost(Dialog* owner) : owner_(owner) {}
        std::map<int, int> qtOf; // our id -> Qt's id

      protected:
        void timerEvent(QTimerEvent* event) override {
            for (const auto& [ours, qt] : qtOf)
                if (qt == event->timerId()) {
                    owner_->TimerFired(ours);
                    return;
                }
        }

      private:
        Dialog* owner_;
    };

    // The dialog's keyboard handling and the edits' focus notifications.
    class KeyFilter : public QObject {
      public:
        explicit KeyFilter(DialogInternals* in) : in_(in) {}

      protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            return in_->Filter(watched, event);
        }

      private:
        DialogInternals* in_;
    };

    explicit DialogInternals(Dialog* owner) : owner(owner), timers(owner), keys(this) {}

    Dialog* owner;
    QPointer<QWidget> window;
    QPointer<ClientArea> client;
    QPointer<QMenuBar> menuBar;
    std::vector<QMenu*> popups;
    std::map<int, QAction*> actions;
    std::vector<Slot> items;
    TimerHost timers;
    KeyFilter keys;
    QObject deleter;
    std::unique_ptr<AcceleratorTranslator> accelerators;
    const AcceleratorTable* acceleratorTable = nullptr;
    std::set<QWidget*> focusNotified;
    bool closing = false; // the window is going: controls report nothing more

    int IndexOf(const QWidget* w) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].widget == w)
                return static_cast<int>(i);
        return -1;
    }

    int FocusedIndex() const {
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

    bool CanTakeFocus(int i) const {
        const Slot& s = items[static_cast<size_t>(i)];
        return s.widget && IsFocusableKind(s.control->kind) && s.widget->isEnabled() &&
               !s.widget->isHidden() && s.widget->focusPolicy() != Qt::NoFocus;
    }

    void Notify(int i, int code) {
        if (closing)
            return;
        const Slot& s = items[static_cast<size_t>(i)];
        owner->CommandReceived(Command{s.control->id, code, CommandSource::Control});
    }

    // A group runs from a Group control (or the first control) to the next.
    std::pair<int, int> GroupOf(int i) const {
        int begin = i;
        while (begin > 0 &&
               !items[static_cast<size_t>(begin)].control->styles.Has(ControlStyle::Group))
            --begin;
        int end = i + 1;
        while (end < static_cast<int>(items.size()) &&
               !items[static_cast<size_t>(end)].control->styles.Has(ControlStyle::Group))
            ++end;
        return {begin, end};
    }

    void GiveFocus(int i, Qt::FocusReason reason) {
        QWidget* w = items[static_cast<size_t>(i)].widget;
        w->setFocus(reason);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->selectAll();
        // A window that is not active delivers no focus events; the edits
        // hear of the change now, and once (the events, when they come,
        // find them told).
        if (!w->hasFocus()) {
            ShowDefaultFor(i);
            for (QWidget* other : std::vector<QWidget*>(focusNotified.begin(), focusNotified.end()))
                if (other != w)
                    EditFocusOut(other);
            if (items[static_cast<size_t>(i)].control->kind == ControlKind::Edit)
                EditFocusIn(w);
        }
    }

    void EditFocusIn(QWidget* w) {
        if (focusNotified.insert(w).second) {
            int i = IndexOf(w);
            if (i >= 0)
                Notify(i, EditSetFocus);
        }
    }

    void EditFocusOut(QWidget* w) {
        if (focusNotified.erase(w) > 0) {
            int i = IndexOf(w);
            if (i >= 0)
                Notify(i, EditKillFocus);
        }
    }

    // A push button with the focus looks like the default one, since Enter
    // would choose it; elsewhere the template's default button does.
    void ShowDefaultFor(int focused) {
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

    // An automatic radio button marked by the user: the others of its group
    // lose their mark, then the button reports the click.
    void RadioChosen(int i) {
        auto [begin, end] = GroupOf(i);
        for (int k = begin; k < end; ++k) {
            const Slot& s = items[static_cast<size_t>(k)];
            if (k != i && s.control->kind == ControlKind::AutoRadioButton && s.widget)
                static_cast<QAbstractButton*>(s.widget.data())->setChecked(false);
        }
        if (auto* b = qobject_cast<QAbstractButton*>(items[static_cast<size_t>(i)].widget.data()))
            b->setChecked(true);
        Notify(i, Clicked);
    }

    void FocusFirstTabStop() {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[static_cast<size_t>(i)].control->styles.Has(ControlStyle::TabStop) &&
                CanTakeFocus(i)) {
                GiveFocus(i, Qt::TabFocusReason);
                return;
            }
    }

    void MoveTab(bool forward) {
        const int n = static_cast<int>(items.size());
        if (n == 0)
            return;
        const int from = FocusedIndex();
        for (int step = 1; step <= n; ++step) {
            int i = from < 0 ? (forward ? step - 1 : n - step)
                             : ((from + (forward ? step : -step)) % n + n) % n;
            if (items[static_cast<size_t>(i)].control->styles.Has(ControlStyle::TabStop) &&
                CanTakeFocus(i)) {
                GiveFocus(i, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return;
            }
        }
    }

    void MoveInGroup(int from, bool forward) {
        auto [begin, end] = GroupOf(from);
        const int size = end - begin;
        for (int step = 1; step < size; ++step) {
            int i = begin + (((from - begin) + (forward ? step : -step)) % size + size) % size;
            if (CanTakeFocus(i)) {
                GiveFocus(i, Qt::OtherFocusReason);
                if (items[static_cast<size_t>(i)].control->kind == ControlKind::AutoRadioButton)
                    RadioChosen(i);
                return;
            }
        }
    }

    // Id chosen by Enter or Esc: from its control when there is one.
    void ChooseId(int id) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const Slot& s = items[static_cast<size_t>(i)];
            if (s.control->id == id && s.widget) {
                if (s.widget->isEnabled())
                    Notify(i, Clicked);
                return;
            }
        }
        owner->CommandReceived(Command{id, 0, CommandSource::DialogKey});
    }

    void ChooseEnter(int focused) {
        if (focused >= 0 && IsPushKind(items[static_cast<size_t>(focused)].control->kind)) {
            Notify(focused, Clicked);
            return;
        }
        for (const Slot& s : items)
            if (s.control->kind == ControlKind::PushButton &&
                s.control->styles.Has(ControlStyle::DefaultButton)) {
                ChooseId(s.control->id);
                return;
            }
        ChooseId(IdOk);
    }

    // The control whose mnemonic is `letter`, searched after the focus.
    int MnemonicTarget(QChar letter, int focused) const {
        const int n = static_cast<int>(items.size());
        for (int step = 1; step <= n; ++step) {
            int i = ((focused < 0 ? -1 : focused) + step) % n;
            const Slot& s = items[static_cast<size_t>(i)];
            if (!s.widget || !s.widget->isEnabled() || s.control->kind == ControlKind::Edit)
                continue;
            if (s.control->kind == ControlKind::Static &&
                s.control->styles.Has(ControlStyle::NoPrefix))
                continue;
            if (MnemonicOf(ToQString(s.control->text)) == letter ||
                MnemonicOf(TextOf(s.widget)) == letter)
                return i;
        }
        return -1;
    }

    void ActOnMnemonic(int i) {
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

    static QChar LetterOf(const QKeyEvent& key) {
        const int k = key.key();
        if (k >= Qt::Key_A && k <= Qt::Key_Z)
            return QChar(u'A' + (k - Qt::Key_A));
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return QChar(u'0' + (k - Qt::Key_0));
        return QChar();
    }

    // The mnemonic a key asks for, or -1.
    int MnemonicFor(const QKeyEvent& key, int focused) const {
        const Qt::KeyboardModifiers mods =
            key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const QChar letter = LetterOf(key);
        if (letter.isNull() || mods.testFlag(Qt::ControlModifier))
            return -1;
        const bool inEdit =
            focused >= 0 && items[static_cast<size_t>(focused)].control->kind == ControlKind::Edit;
        if (!mods.testFlag(Qt::AltModifier) && inEdit)
            return -1;
        return MnemonicTarget(letter, focused);
    }

    bool HandleKey(QKeyEvent* key) {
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
            if (fc && fc->kind == ControlKind::Edit && fc->styles.Has(ControlStyle::MultiLine) &&
                fc->styles.Has(ControlStyle::WantReturn))
                return false;
            ChooseEnter(focused);
            return true;
        case Qt::Key_Escape:
            if (mods != Qt::NoModifier)
                return false;
            ChooseId(IdCancel);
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

    bool Filter(QObject* watched, QEvent* event) {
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
            return false;
        }
        case QEvent::ShortcutOverride: {
            // A letter that is one of this dialog's mnemonics is the dialog's.
            auto* key = static_cast<QKeyEvent*>(event);
            if (MnemonicFor(*key, FocusedIndex()) >= 0) {
                key->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress:
            if (closing || owner->ended_)
                return false;
            return HandleKey(static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

    static QString TextOf(const QWidget* w) {
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            // A label keeps its text as given; it shows it without the "&".
            const QVariant given = label->property(kGivenText);
            return given.isValid() ? given.toString() : label->text();
        }
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        if (auto* line = qobject_cast<const QLineEdit*>(w))
            return line->text();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
            return plain->toPlainText();
        if (auto* group = qobject_cast<const QGroupBox*>(w))
            return group->title();
        return w ? w->windowTitle() : QString();
    }

    void ApplyColors(QWidget* w, ControlKind kind) {
        ColorTarget target;
        switch (kind) {
        case ControlKind::Static:
            target = ColorTarget::Static;
            break;
        case ControlKind::Edit:
            target = ColorTarget::Edit;
            break;
        case ControlKind::PushButton:
        case ControlKind::AutoRadioButton:
        case ControlKind::GroupBox:
            target = ColorTarget::Button;
            break;
        default:
            return;
        }
        const ControlColors colors = owner->ColorsFor(target);
        QPalette pal = w->palette();
        if (target == ColorTarget::Static) {
            if (colors.ground) {
                pal.setColor(QPalette::Window, *colors.ground);
                w->setAutoFillBackground(true);
            }
            if (colors.text)
                pal.setColor(QPalette::WindowText, *colors.text);
        } else if (target == ColorTarget::Edit) {
            if (colors.ground)
                pal.setColor(QPalette::Base, *colors.ground);
            if (colors.text)
                pal.setColor(QPalette::Text, *colors.text);
        } else if (colors.text) {
            pal.setColor(kind == ControlKind::PushButton ? QPalette::ButtonText
                                                         : QPalette::WindowText,
                         *colors.text);
        }
        w->setPalette(pal);
    }

    QWidget* MakeControl(int index, const ControlTemplate& c) {
        QWidget* parent = client;
        const QString text = ToQString(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::PushButton: {
            auto* b = new DialogButton(text, parent);
            b->setShortcut(QKeySequence()); // mnemonics are the dialog's (see HandleKey)
            b->setDefault(c.styles.Has(ControlStyle::DefaultButton));
            QObject::connect(b, &QAbstractButton::clicked, b,
                             [this, index] { Notify(index, Clicked); });
            w = b;
            break;
        }
        case ControlKind::OwnerDrawButton: {
            const int id = c.id;
            auto* b = new OwnerDrawButton(
                parent,
                [this, id](QAbstractButton& button, QPainter& painter) {
                    DrawItemInfo info{id,
                                      painter,
                                      button.rect(),
                                      button.isDown(),
                                      button.hasFocus(),
                                      !button.isEnabled()};
                    owner->DrawItem(info);
                },
                [this, index](int code) { Notify(index, code); });
            b->setText(text);
            b->setShortcut(QKeySequence());
            QObject::connect(b, &QAbstractButton::clicked, b,
                             [this, index] { Notify(index, Clicked); });
            w = b;
            break;
        }
        case ControlKind::AutoRadioButton: {
            auto* b =
                new AutoRadioButton(text, parent, [this, index](int code) { Notify(index, code); });
            b->setShortcut(QKeySequence());
            QObject::connect(b, &QAbstractButton::clicked, b,
                             [this, index] { RadioChosen(index); });
            w = b;
            break;
        }
        case ControlKind::GroupBox: {
            auto* g = new QGroupBox(text, parent);
            w = g;
            break;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(AlignmentOf(c) | Qt::AlignTop);
            SetLabelText(label, c, text);
            w = label;
            break;
        }
        case ControlKind::BlackFrame:
            w = new BlackFrame(parent);
            break;
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            const QImage image = LoadIcon(c.text);
            if (!image.isNull()) {
                const double scale = ScreenScale();
                label->setPixmap(QPixmap::fromImage(
                    image.scaled(qRound(image.width() * scale), qRound(image.height() * scale))));
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case ControlKind::Edit:
            w = MakeEdit(index, c, text, parent);
            break;
        case ControlKind::Custom: {
            auto it = ControlClasses().find(LowerName(c.className));
            w = it != ControlClasses().end() ? it->second(parent, c) : new QWidget(parent);
            if (w->parentWidget() != parent)
                w->setParent(parent);
            break;
        }
        }
        w->setGeometry(owner->units_.Rect(c.rect));
        if (c.styles.Has(ControlStyle::Disabled))
            w->setEnabled(false);
        if (IsFocusableKind(c.kind) && c.kind != ControlKind::Custom)
            w->setFocusPolicy(c.styles.Has(ControlStyle::TabStop) ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
        else if (c.kind != ControlKind::Custom)
            w->setFocusPolicy(Qt::NoFocus);
        if (!IsFocusableKind(c.kind))
            w->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach what lies beneath
        w->setAccessibleName(ShownText(text));
        ApplyColors(w, c.kind);
        w->installEventFilter(&keys);
        return w;
    }

    static void SetLabelText(QLabel* label, const ControlTemplate& c, const QString& text) {
        label->setProperty(kGivenText, text);
        label->setText(c.styles.Has(ControlStyle::NoPrefix) ? text : ShownText(text));
    }

    // A static's text as shown: "&x" underlines nothing here, "&&" is "&".
    static QString ShownText(const QString& text) {
        QString shown;
        shown.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size()) {
                ++i;
            }
            shown.append(text.at(i));
        }
        return shown;
    }

    QWidget* MakeEdit(int index, const ControlTemplate& c, const QString& text, QWidget* parent) {
        if (c.styles.Has(ControlStyle::MultiLine)) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setPlainText(text);
            edit->setReadOnly(c.styles.Has(ControlStyle::ReadOnly));
            edit->setFrameShape(c.styles.Has(ControlStyle::Border) ? QFrame::Box : QFrame::NoFrame);
            edit->setVerticalScrollBarPolicy(c.styles.Has(ControlStyle::VScroll)
                                                 ? Qt::ScrollBarAlwaysOn
                                                 : Qt::ScrollBarAlwaysOff);
            edit->setTabChangesFocus(true);
            QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, index] {
                Notify(index, EditUpdate);
                Notify(index, EditChange);
            });
            return edit;
        }
        auto* edit = new QLineEdit(parent);
        edit->setFrame(c.styles.Has(ControlStyle::Border));
        edit->setAlignment(AlignmentOf(c) | Qt::AlignVCenter);
        edit->setTextMargins(0, 0, 0, 0);
        edit->setReadOnly(c.styles.Has(ControlStyle::ReadOnly));
        edit->setText(text);
        const bool upper = c.styles.Has(ControlStyle::UpperCase);
        const bool fit = !c.styles.Has(ControlStyle::AutoHScroll);
        if (upper || fit)
            edit->setValidator(new EditValidator(edit, upper, fit, edit));
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, index] {
            Notify(index, EditUpdate);
            Notify(index, EditChange);
        });
        return edit;
    }

    // A menu bar that stays in its window. Made with the native (desktop
    // global) menu bar refused, so the toolkit does not first ask the session
    // bus for a global menu it would drop at once: that query is a blocking
    // round trip, and where no bus runs, an attempt to start one.
    static QMenuBar* InWindowMenuBar(QWidget* parent) {
        const bool refused = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
        auto* bar = new QMenuBar(parent);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, refused);
        bar->setNativeMenuBar(false);
        return bar;
    }

    void BuildMenu(const MenuTemplate& menu, QWidget* top) {
        menuBar = InWindowMenuBar(top);
        QMenuBar* bar = menuBar;
        int index = 0;
        for (const MenuItemTemplate& popup : menu.popups) {
            if (popup.flags.Has(MenuItemFlag::RightJustify) && bar == menuBar) {
                // The rest of the bar sits at its right end.
                bar = InWindowMenuBar(menuBar);
                menuBar->setCornerWidget(bar, Qt::TopRightCorner);
            }
            QMenu* m = bar->addMenu(ToQString(popup.text));
            m->menuAction()->setEnabled(!popup.flags.Has(MenuItemFlag::Grayed));
            AddItems(m, popup.items);
            const int popupIndex = index++;
            popups.push_back(m);
            QObject::connect(m, &QMenu::aboutToShow, m,
                             [this, popupIndex] { owner->MenuOpening(popupIndex); });
        }
    }

    void AddItems(QMenu* m, std::span<const MenuItemTemplate> items) {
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
                QObject::connect(a, &QAction::triggered, a, [this, id] {
                    owner->CommandReceived(Command{id, 0, CommandSource::Menu});
                });
                actions.emplace(id, a);
            }
        }
    }

    void InstallAccelerators() {
        accelerators.reset();
        if (acceleratorTable && window)
            accelerators = std::make_unique<AcceleratorTranslator>(
                *acceleratorTable, window.data(), [this](int id) {
                    owner->CommandReceived(Command{id, 1, CommandSource::Accelerator});
                });
    }
};

Dialog::Dialog(Dialog* parent, const DialogTemplate& tmpl)
    : parent_(parent), template_(&tmpl), in_(std::make_unique<DialogInternals>(this)) {}

Dialog::Dialog(Dialog* parent, std::string_view templateName)
    : parent_(parent), template_(FindDialogTemplate(templateName)),
      in_(std::make_unique<DialogInternals>(this)) {}

Dialog::~Dialog() {
    DeleteChildren();
    if (parent_ && inParentsChildren_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    TearDown();
    // Only a running loop is ended: exit() with none running would leave the
    // quit request pending, and every later modal run (a key hold, a dialog)
    // would return at once.
    if (isMain_ && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void Dialog::DeleteChildren() {
    while (!children_.empty()) {
        Dialog* child = children_.back();
        delete child; // unregisters itself
    }
}

bool Dialog::HasWindow() const {
    return in_->window != nullptr;
}

QWidget* Dialog::Window() const {
    return in_->window;
}

QWidget* Dialog::Client() const {
    return in_->client;
}

bool Dialog::Build() {
    if (!template_ || HasWindow())
        return false;
    const DialogTemplate& t = *template_;
    const double scale = ScreenScale();
    units_ = DialogUnitsFor(t.font, scale);
    const bool child = t.styles.Has(DialogStyle::Child);
    QWidget* parentWidget = nullptr;
    if (parent_ && parent_->HasWindow())
        parentWidget = child ? parent_->Client() : parent_->Window();
    if (child && !parentWidget)
        return false;

    auto* client = new DialogInternals::ClientArea(this);
    in_->client = client;
    client->setFont(QtFontFor(t.font, scale));
    if (child) {
        client->setParent(parentWidget);
        client->setGeometry(units_.Rect(t.rect));
        in_->window = client;
    } else {
        Qt::WindowFlags flags = t.styles.Has(DialogStyle::Popup) ? Qt::Dialog : Qt::Window;
        flags |= Qt::CustomizeWindowHint;
        if (t.styles.Has(DialogStyle::Caption))
            flags |= Qt::WindowTitleHint;
        else
            flags |= Qt::FramelessWindowHint;
        if (t.styles.Has(DialogStyle::SysMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.styles.Has(DialogStyle::MinimizeBox))
            flags |= Qt::WindowMinimizeButtonHint;
        auto* top = new DialogInternals::TopWindow(this, parentWidget, flags);
        in_->window = top;
        caption_ = ToQString(t.caption);
        SetExactWindowTitle(top, caption_);
        auto* layout = new QVBoxLayout(top);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        if (!t.menu.empty()) {
            if (const MenuTemplate* menu = FindMenu(t.menu)) {
                in_->BuildMenu(*menu, top);
                in_->menuBar->setFont(QtFontFor({}, scale));
                layout->setMenuBar(in_->menuBar);
            }
        }
        client->setParent(top);
        QSize clientSize = units_.Size(t.rect);
        if (in_->menuBar) {
            // The menu bar's bottom line takes the client area's last pixel
            // row, as it did on the platform these templates come from: a
            // keypad of 115 x 213 units has a client area of 230 x 425.
            clientSize.rheight() -= 1;
        }
        client->setFixedSize(clientSize);
        layout->addWidget(client);
        // The template's position is relative to the parent's client area,
        // or to the screen for a window without a parent.
        QPoint origin = parent_ && parent_->Client() ? parent_->Client()->mapToGlobal(QPoint(0, 0))
                                                     : QPoint(0, 0);
        top->move(origin + QPoint(units_.X(t.rect.x), units_.Y(t.rect.y)));
        top->installEventFilter(&in_->keys);
        layout->activate();
    }
    client->installEventFilter(&in_->keys);

    in_->items.reserve(t.controls.size());
    for (const ControlTemplate& c : t.controls)
        in_->items.push_back({&c, nullptr});
    for (size_t i = 0; i < t.controls.size(); ++i) {
        QWidget* w = in_->MakeControl(static_cast<int>(i), t.controls[i]);
        in_->items[i].widget = w;
    }
    // Tab order follows the template, for the focus chain Qt keeps itself.
    QWidget* previous = nullptr;
    for (const auto& s : in_->items) {
        if (!s.widget || s.widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, s.widget);
        previous = s.widget;
    }
    in_->InstallAccelerators();
    return true;
}

void Dialog::RunSetup() {
    inSetup_ = true;
    focusSetInSetup_ = false;
    SetupWindow();
    inSetup_ = false;
    if (!focusSetInSetup_ && HasWindow() && !ended_ && (running_ || !modal_))
        in_->FocusFirstTabStop();
}

void Dialog::TearDown() {
    in_->closing = true;
    for (const auto& [ours, qt] : in_->timers.qtOf)
        in_->timers.killTimer(qt);
    in_->timers.qtOf.clear();
    in_->accelerators.reset();
    in_->focusNotified.clear();
    in_->actions.clear();
    in_->popups.clear();
    QWidget* window = in_->window;
    in_->items.clear();
    in_->window = nullptr;
    delete window;
    in_->closing = false;
}

int Dialog::Execute() {
    if (running_ || HasWindow())
        return -1;
    modal_ = true;
    ended_ = false;
    result_ = IdCancel;
    if (!Build()) {
        modal_ = false;
        return -1;
    }
    running_ = true;
    RunSetup();
    if (running_) {
        const bool child = template_->styles.Has(DialogStyle::Child);
        ModalScope scope(child);
        QWidget* window = in_->window;
        if (!child)
            window->setWindowModality(Qt::ApplicationModal);
        window->show();
        if (!child) {
            window->raise();
            window->activateWindow();
        }
        QEventLoop loop;
        loop_ = &loop;
        if (ModalObserver* observer = CurrentModalObserver())
            QTimer::singleShot(0, &loop, [this, observer] {
                if (running_)
                    observer->DialogRunning(*this);
            });
        if (running_)
            loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    running_ = false;
    TearDown();
    modal_ = false;
    return result_;
}

void Dialog::EndDialog(int result) {
    if (!modal_ || !running_)
        return;
    result_ = result;
    running_ = false;
    if (loop_)
        loop_->exit(result);
}

bool Dialog::Create() {
    if (running_ || HasWindow())
        return false;
    modal_ = false;
    ended_ = false;
    if (!Build())
        return false;
    running_ = true;
    if (parent_) {
        parent_->children_.push_back(this);
        inParentsChildren_ = true;
    }
    RunSetup();
    if (!ended_ && template_->styles.Has(DialogStyle::Visible))
        in_->window->show();
    return true;
}

void Dialog::Destroy() {
    if (modal_) {
        EndDialog(IdCancel);
        return;
    }
    if (!HasWindow() || ended_)
        return;
    ended_ = true;
    running_ = false;
    in_->closing = true;
    for (Dialog* child : std::vector<Dialog*>(children_))
        child->Destroy();
    for (const auto& [ours, qt] : in_->timers.qtOf)
        in_->timers.killTimer(qt);
    in_->timers.qtOf.clear();
    in_->accelerators.reset();
    in_->window->hide();
    QTimer::singleShot(0, &in_->deleter, [this] { delete this; });
}

void Dialog::SetMainWindow(bool isMain) {
    isMain_ = isMain;
}

QRect Dialog::WindowRect() const {
    return in_->window ? in_->window->frameGeometry() : QRect();
}

void Dialog::MoveWindow(QPoint topLeft) {
    if (in_->window)
        in_->window->move(topLeft);
}

void Dialog::Activate() {
    if (in_->window) {
        in_->window->raise();
        in_->window->activateWindow();
    }
}

void Dialog::SetCaption(const QString& caption) {
    caption_ = caption;
    if (in_->window)
        SetExactWindowTitle(in_->window, caption);
}

void Dialog::Repaint() {
    if (in_->client)
        in_->client->update();
}

QWidget* Dialog::Item(int id) const {
    for (const auto& s : in_->items)
        if (s.control->id == id)
            return s.widget;
    return nullptr;
}

QString Dialog::ItemText(int id) const {
    QWidget* w = Item(id);
    return w ? DialogInternals::TextOf(w) : QString();
}

void Dialog::SetItemText(int id, const QString& text) {
    QWidget* w = Item(id);
    if (!w)
        return;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const int i = in_->IndexOf(w);
        if (i >= 0 && in_->items[static_cast<size_t>(i)].control->kind == ControlKind::Static)
            DialogInternals::SetLabelText(label, *in_->items[static_cast<size_t>(i)].control, text);
        else
            label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
        button->setShortcut(QKeySequence());
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    }
}

bool Dialog::IsChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(Item(id));
    return b && b->isChecked();
}

void Dialog::SetChecked(int id, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(Item(id))) {
        const QSignalBlocker quiet(b);
        b->setChecked(checked);
    }
}

void Dialog::SetButtonDown(int id, bool down) {
    if (auto* b = qobject_cast<QAbstractButton*>(Item(id))) {
        b->setDown(down);
        b->repaint();
    }
}

void Dialog::FocusItem(int id) {
    int i = in_->IndexOf(Item(id));
    if (i < 0)
        return;
    in_->GiveFocus(i, Qt::OtherFocusReason);
    if (inSetup_)
        focusSetInSetup_ = true;
}

void Dialog::SendCommand(const Command& command) {
    CommandReceived(command);
}

int Dialog::StartTimer(int timerId, int milliseconds) {
    if (timerId == 0 || !HasWindow() || ended_)
        return 0;
    StopTimer(timerId);
    const int qt = in_->timers.startTimer(milliseconds);
    if (qt == 0)
        return 0;
    in_->timers.qtOf[timerId] = qt;
    return timerId;
}

void Dialog::StopTimer(int timerId) {
    auto it = in_->timers.qtOf.find(timerId);
    if (it == in_->timers.qtOf.end())
        return;
    in_->timers.killTimer(it->second);
    in_->timers.qtOf.erase(it);
}

QAction* Dialog::MenuItem(int id) const {
    auto it = in_->actions.find(id);
    return it == in_->actions.end() ? nullptr : it->second;
}

QMenu* Dialog::MenuPopup(int index) const {
    if (index < 0 || index >= static_cast<int>(in_->popups.size()))
        return nullptr;
    return in_->popups[static_cast<size_t>(index)];
}

int Dialog::MessageBox(const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) {
    return ShowMessageBox(Window(), text, caption, icon, buttons);
}

void Dialog::UseAccelerators(const AcceleratorTable& table) {
    in_->acceleratorTable = &table;
    in_->InstallAccelerators();
}

void Dialog::RespondToControl(int id, Handler handler) {
    controlResponses_[id] = std::move(handler);
}

void Dialog::RespondToCommand(int id, Handler handler) {
    commandResponses_[id] = std::move(handler);
}

bool Dialog::CanClose() {
    for (Dialog* child : std::vector<Dialog*>(children_))
        if (!child->CanClose())
            return false;
    return true;
}

void Dialog::Ok() {
    if (modal_) {
        if (running_ && CanClose())
            EndDialog(IdOk);
    } else if (CanClose()) {
        Destroy();
    }
}

void Dialog::Cancel() {
    if (modal_)
        EndDialog(IdCancel);
    else
        Destroy();
}

void Dialog::CloseRequested() {
    if (modal_)
        EndDialog(IdCancel);
    else if (CanClose())
        Destroy();
}

void Dialog::CommandReceived(const Command& command) {
    if (command.source == CommandSource::Control) {
        if (auto it = controlResponses_.find(command.id); it != controlResponses_.end()) {
            it->second(command);
            return;
        }
        if (command.code == Clicked && command.id == IdOk) {
            Ok();
            return;
        }
        if (command.code == Clicked && command.id == IdCancel) {
            Cancel();
            return;
        }
        DefaultNotification(command);
        return;
    }
    if (auto it = commandResponses_.find(command.id); it != commandResponses_.end()) {
        it->second(command);
        return;
    }
    DefaultCommand(command);
}

void Dialog::DefaultCommand(const Command& command) {
    if (!modal_ || !running_)
        return;
    if (command.id == IdOk)
        Ok();
    else if (command.id == IdCancel)
        Cancel();
}

int ExecDialog(std::unique_ptr<Dialog> dialog) {
    return dialog ? dialog->Execute() : -1;
}

void RegisterControlClass(std::string_view className, ControlFactory factory) {
    ControlClasses()[LowerName(className)] = std::move(factory);
}

bool IsInDialogWindow(const QWidget* widget) {
    return widget && dynamic_cast<const DialogInternals::TopWindow*>(widget->window()) != nullptr;
}

} // namespace corvex::window
