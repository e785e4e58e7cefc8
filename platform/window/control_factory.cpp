// SPDX-License-Identifier: MIT
// The control factory: the widget for each control of a template, with its
// geometry, focus policy, colours and notifications, and the texts of
// controls as the dialog reads and writes them.

#include "platform/window/control_factory.h"

#include "platform/dos/ascii.h"
#include "platform/translations/translations.h"
#include "platform/window/accessible_controls.h"
#include "platform/window/bitmap.h"
#include "platform/window/controls.h"
#include "platform/window/dialog_internals.h"
#include "platform/window/program_style.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include <map>
#include <string>

namespace corvex::window {
namespace {

// A function-local static is built on first use, so a registration made during the start-up of
// another source file finds the map ready whatever the order of initialisation.
std::map<std::string, ControlFactory>& ControlClasses() {
    static std::map<std::string, ControlFactory> classes;
    return classes;
}

// Registration and lookup both pass their class name through here, so "Gauge" and "GAUGE" reach
// the same entry.
std::string LowerName(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        c = dos::LowerCase(c);
    return s;
}

// Holds a static's text with its "&" marks, which the label itself no longer has once SetLabelText
// has run.
constexpr const char* kGivenText = "corvexGivenText";
// Marks an edit whose accessible name is the dialog's caption, so that CaptionChanged can tell it
// from edits named by a static.
constexpr const char* kNamedByCaption = "corvexNamedByCaption";

// Horizontal part only; callers add the vertical one. Centre wins when a template sets both centre
// and right.
Qt::Alignment AlignmentOf(const ControlTemplate& c) {
    if (c.styles.Has(ControlStyle::AlignCenter))
        return Qt::AlignHCenter;
    if (c.styles.Has(ControlStyle::AlignRight))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Besides the focus policy, this decides in MakeControl which controls take the mouse: a kind that
// gives false here lets clicks through.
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

void RegisterControlClass(std::string_view className, ControlFactory factory) {
    ControlClasses()[LowerName(className)] = std::move(factory);
}

// Gives the text as the template or program set it, not as drawn. A null widget fails each cast
// and ends as an empty string; a widget of no listed type, such as a registered custom control,
// answers with its window title.
QString DialogInternals::TextOf(const QWidget* w) {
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

// Makes the widget as a child of the client area, then applies what the kinds share: geometry,
// enabled state, focus, mouse, colours and the key filter. The connections capture the control's
// index, not its id, so controls that share an id still notify separately.
QWidget* DialogInternals::MakeControl(int index, const ControlTemplate& c) {
    QWidget* parent = client;
    // Texts are the template's, in the user's language (its name is their
    // context in the catalogue); an icon's text names a resource.
    const QString text = c.kind == ControlKind::Icon || c.kind == ControlKind::Custom
                             ? ToQString(c.text)
                             : translations::Translate(owner->template_->name, c.text);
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
        // setText derives a shortcut from an "&" in the text, so the shortcut has to be cleared
        // after it, not before.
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
        // AutoRadioButton turns Qt's own exclusivity off, so a click goes to RadioChosen and not
        // straight to Notify as for the other buttons.
        QObject::connect(b, &QAbstractButton::clicked, b, [this, index] { RadioChosen(index); });
        w = b;
        break;
    }
    case ControlKind::GroupBox: {
        UseProgramStyle(); // draws the frame of a box without a title
        auto* g = new QGroupBox(text, parent);
        w = g;
        break;
    }
    case ControlKind::Static: {
        auto* label = new StaticText(parent);
        // Without this QLabel guesses the format, and a text that looks like markup would be
        // rendered as such.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(c.styles.Has(ControlStyle::WordWrap));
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
        // With no image the label stays empty but still keeps its place and its accessible name.
        if (!image.isNull()) {
            const double scale = ScreenScale();
            // Scaled to the screen: a 32 x 32 icon at a scale of 1.5 is drawn 48 x 48.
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
        // An unregistered class gets a plain empty widget, so the control still has its slot and
        // rectangle. A factory must return a widget, since the result is used at once.
        w = it != ControlClasses().end() ? it->second(parent, c) : new QWidget(parent);
        // A factory may ignore the parent it is given; the rectangle set below is relative to the
        // client area, and the client must own the widget.
        if (w->parentWidget() != parent)
            w->setParent(parent);
        break;
    }
    }
    w->setGeometry(owner->units_.Rect(c.rect));
    // Set only where translation changed the text. Icons and custom controls never get it, as
    // their text is taken straight from the template.
    if (text != ToQString(c.text))
        w->setProperty(kTranslatedText, true);
    if (c.styles.Has(ControlStyle::Disabled))
        w->setEnabled(false);
    // StrongFocus takes Tab and clicks, ClickFocus only clicks, so a control without the TabStop
    // style is skipped by Tab but can still be clicked into. A custom control keeps the policy its
    // factory chose.
    if (IsFocusableKind(c.kind) && c.kind != ControlKind::Custom)
        w->setFocusPolicy(c.styles.Has(ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    else if (c.kind != ControlKind::Custom)
        w->setFocusPolicy(Qt::NoFocus);
    if (!IsFocusableKind(c.kind))
        w->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach what lies beneath
    // Buttons, statics and group boxes are named by the text they show, and
    // edits by the static that labels them (see Dialog::Build); an icon by
    // its resource.
    if (c.kind == ControlKind::Icon)
        w->setAccessibleName(text);
    ApplyColors(w, c.kind);
    w->installEventFilter(&keys);
    return w;
}

// Reads the templates and not the widgets, because MakeEdit asks while the widgets are still being
// made. Any static earlier in the template counts as a possible label: a disabled empty edit at
// index 0 is decoration, the same edit after a static is not.
bool DialogInternals::IsDecoration(int index) const {
    const ControlTemplate& c = *items[static_cast<size_t>(index)].control;
    if (c.kind != ControlKind::Edit || !c.styles.Has(ControlStyle::Disabled) || !c.text.empty())
        return false;
    for (int i = 0; i < index; ++i)
        if (items[static_cast<size_t>(i)].control->kind == ControlKind::Static)
            return false;
    return true;
}

// Walks the controls in template order and remembers the last static seen, which names every edit
// up to the next static. Edits before the first static take the caption.
void DialogInternals::NameEdits(const QString& caption) {
    QLabel* label = nullptr;
    for (const Slot& s : items) {
        if (!s.widget || s.widget->property(kDecoration).toBool())
            continue;
        if (s.control->kind == ControlKind::Static) {
            label = qobject_cast<QLabel*>(s.widget.data());
            continue;
        }
        if (s.control->kind != ControlKind::Edit)
            continue;
        // A label that shows an "&" would make the toolkit take that letter
        // as a shortcut to its buddy: such an edit is named by the text.
        if (label && !label->text().contains(u'&')) {
            label->setBuddy(s.widget);
        } else if (label) {
            s.widget->setAccessibleName(label->text());
        } else {
            s.widget->setAccessibleName(caption);
            s.widget->setProperty(kNamedByCaption, true);
        }
    }
}

// The comparison with the old caption keeps a name that was given to the edit by other means since
// NameEdits ran.
void DialogInternals::CaptionChanged(const QString& before, const QString& caption) {
    for (const Slot& s : items)
        if (s.widget && s.widget->property(kNamedByCaption).toBool() &&
            s.widget->accessibleName() == before)
            s.widget->setAccessibleName(caption);
}

// Stores the given text and shows the stripped one: for "&Name" TextOf returns "&Name" while the
// label shows "Name". The old shown text is read first, because the notification needs it after
// the change.
void DialogInternals::SetLabelText(QLabel* label, const ControlTemplate& c, const QString& text) {
    const QString before = label->text();
    label->setProperty(kGivenText, text);
    label->setText(c.styles.Has(ControlStyle::NoPrefix) ? text : ShownText(text));
    NotifyStaticTextChanged(label, before);
}

// Drops each "&" and copies the character after it unchecked: "&File" becomes "File" and "A && B"
// becomes "A & B". An "&" at the very end has nothing to mark and stays.
QString DialogInternals::ShownText(const QString& text) {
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

// In both branches the text is set before textChanged is connected, so the template's own text
// sends no notifications while the dialog is being built.
QWidget* DialogInternals::MakeEdit(int index, const ControlTemplate& c, const QString& text,
                                   QWidget* parent) {
    if (c.styles.Has(ControlStyle::MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        if (IsDecoration(index))
            edit->setProperty(kDecoration, true);
        edit->setPlainText(text);
        edit->setReadOnly(c.styles.Has(ControlStyle::ReadOnly));
        // Read only, it still shows a caret while it has the focus, and the
        // arrow and page keys move it through the text, which scrolls.
        if (edit->isReadOnly())
            edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        edit->setFrameShape(c.styles.Has(ControlStyle::Border) ? QFrame::Box : QFrame::NoFrame);
        edit->setVerticalScrollBarPolicy(
            c.styles.Has(ControlStyle::VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control instead of being typed into the text.
        edit->setTabChangesFocus(true);
        // One change of the text sends both codes, EditUpdate first, so a handler of either sees
        // the new text already in the edit.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, index] {
            Notify(index, EditUpdate);
            Notify(index, EditChange);
        });
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    if (IsDecoration(index))
        edit->setProperty(kDecoration, true);
    edit->setFrame(c.styles.Has(ControlStyle::Border));
    edit->setAlignment(AlignmentOf(c) | Qt::AlignVCenter);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setReadOnly(c.styles.Has(ControlStyle::ReadOnly));
    edit->setText(text);
    const bool upper = c.styles.Has(ControlStyle::UpperCase);
    // Without AutoHScroll the edit takes no more text than its width can show; EditValidator
    // refuses input that would be wider.
    const bool fit = !c.styles.Has(ControlStyle::AutoHScroll);
    // The edit owns its validator. The field has no final size yet, as MakeControl sets the
    // geometry afterwards; validate() measures the field anew at each check.
    if (upper || fit)
        edit->setValidator(new EditValidator(edit, upper, fit, edit));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, index] {
        Notify(index, EditUpdate);
        Notify(index, EditChange);
    });
    return edit;
}
} // namespace corvex::window
