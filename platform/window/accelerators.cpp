// SPDX-License-Identifier: MIT
#include "platform/window/accelerators.h"

#include "platform/window/dialog.h"
#include "platform/window/modal_state.h"

#include <QApplication>
#include <QKeyEvent>

namespace corvex::window {
namespace {

constexpr std::uint16_t Vk(VirtualKey k) {
    return static_cast<std::uint16_t>(k);
}

// Keys of the numeric pad when Qt reports them with the keypad modifier.
std::uint16_t KeypadKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Slash:
        return Vk(VirtualKey::NumpadDivide);
    case Qt::Key_Asterisk:
        return Vk(VirtualKey::NumpadMultiply);
    case Qt::Key_Minus:
        return Vk(VirtualKey::NumpadSubtract);
    case Qt::Key_Plus:
        return Vk(VirtualKey::NumpadAdd);
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return Vk(VirtualKey::NumpadDecimal);
    default:
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<std::uint16_t>(0x60 + (qtKey - Qt::Key_0)); // numeric-pad digits
        return 0;
    }
}

struct KeyPair {
    int qt;
    VirtualKey vk;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VirtualKey::Backspace},
    {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab},
    {Qt::Key_Return, VirtualKey::Enter},
    {Qt::Key_Enter, VirtualKey::Enter},
    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Alt},
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_PageUp, VirtualKey::PageUp},
    {Qt::Key_PageDown, VirtualKey::PageDown},
    {Qt::Key_End, VirtualKey::End},
    {Qt::Key_Home, VirtualKey::Home},
    {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
};

std::uint16_t VirtualKeyOf(int qtKey, bool keypad) {
    if (keypad) {
        if (std::uint16_t k = KeypadKey(qtKey))
            return k;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<std::uint16_t>(Vk(VirtualKey::F1) + (qtKey - Qt::Key_F1));
    for (const KeyPair& p : kKeys)
        if (p.qt == qtKey)
            return Vk(p.vk);
    return 0;
}

// The control character that Ctrl with this key types, or 0.
char16_t ControlCharacter(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<char16_t>(1 + (qtKey - Qt::Key_A));
    switch (qtKey) {
    case Qt::Key_BracketLeft:
        return 27;
    case Qt::Key_Backslash:
        return 28;
    case Qt::Key_BracketRight:
        return 29;
    case Qt::Key_Space:
        return u' ';
    default:
        return 0;
    }
}

} // namespace

KeyInput KeyInputFromEvent(const QKeyEvent& event) {
    KeyInput in;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int qtKey = event.key();
    in.key = VirtualKeyOf(qtKey, mods.testFlag(Qt::KeypadModifier));

    // A modifier key's own press counts as holding it, whatever the platform
    // reports for the state before the press.
    if (mods.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Shift)
        in.modifiers = in.modifiers | KeyModifier::Shift;
    if (mods.testFlag(Qt::ControlModifier) || qtKey == Qt::Key_Control)
        in.modifiers = in.modifiers | KeyModifier::Control;
    if (mods.testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt)
        in.modifiers = in.modifiers | KeyModifier::Alt;

    if (in.modifiers.Has(KeyModifier::Alt)) {
        in.character = 0;
    } else if (in.modifiers.Has(KeyModifier::Control)) {
        in.character = ControlCharacter(qtKey);
    } else {
        const QString text = event.text();
        if (text.size() == 1)
            in.character = text.at(0).unicode();
    }
    return in;
}

std::optional<int> MatchAccelerator(const AcceleratorTable& table, const KeyInput& input) {
    if (input.key != 0) {
        for (const AcceleratorEntry& e : table.entries)
            if (e.type == AcceleratorType::VirtualKey && e.key == input.key &&
                e.modifiers == input.modifiers)
                return e.id;
    }
    if (input.character != 0) {
        for (const AcceleratorEntry& e : table.entries)
            if (e.type == AcceleratorType::Character && e.key == input.character)
                return e.id;
    }
    return std::nullopt;
}

AcceleratorTranslator::AcceleratorTranslator(const AcceleratorTable& table, QWidget* target,
                                             Sink sink)
    : table_(table), target_(target), sink_(std::move(sink)) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

AcceleratorTranslator::~AcceleratorTranslator() = default;

bool AcceleratorTranslator::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Key events reach the window object first and the focus widget next;
    // only the widget's delivery counts, so each key is looked at once.
    if (!watched->isWidgetType() || !target_)
        return false;
    // Only the program's dialog windows (the keypad, the Stack Viewer) type
    // into the calculator; keys in a window of another kind, such as the help
    // viewer, are that window's own.
    if (!IsInDialogWindow(static_cast<QWidget*>(watched)))
        return false;
    if (ModalDepth() > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    std::optional<int> id = MatchAccelerator(table_, KeyInputFromEvent(*key));
    if (!id)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed here so that no shortcut or mnemonic takes the key; the
        // key press that follows is translated.
        key->accept();
        return true;
    }
    key->accept();
    sink_(*id);
    return true;
}

} // namespace corvex::window
