// SPDX-License-Identifier: MIT
#pragma once

// Accelerator tables: keys typed anywhere in the program become commands of
// one window, before any window's own keyboard handling sees them.
//
// A key press is seen as a KeyInput: the key (a VirtualKey value, 0 when the
// key has none), the character it types (0 for none) and the modifiers held.
// Virtual-key entries are tried first, in table order; then character
// entries, in table order. This is the order in which a key press yields a
// key code and then a character.

#include "platform/window/dialog_template.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace corvex::window {

struct KeyInput {
    std::uint16_t key = 0;       // VirtualKey value, 0 when the key has none
    char16_t character = 0;      // the character typed, 0 when none
    KeyModifiers modifiers = {}; // Shift, Ctrl and Alt held (the key itself included)
};

// What a Qt key press means. Ctrl with a letter types its control character
// (Ctrl+P types 16), with either case; Alt types no character.
KeyInput KeyInputFromEvent(const QKeyEvent& event);

// The command id of the first entry that matches, if any.
std::optional<int> MatchAccelerator(const AcceleratorTable& table, const KeyInput& input);

// Translates the keys of every window of the program through one table and
// hands the commands to one window's sink. A key that matches is consumed:
// no widget, mnemonic or shortcut sees it. Keys are not translated while a
// modal run of this layer, a Qt modal window or a menu is open, nor after the
// target window has gone.
class AcceleratorTranslator : public QObject {
  public:
    using Sink = std::function<void(int id)>;

    // `target` is the window the commands are meant for: translation stops
    // when it is destroyed.
    AcceleratorTranslator(const AcceleratorTable& table, QWidget* target, Sink sink);
    ~AcceleratorTranslator() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const AcceleratorTable& table_;
    QPointer<QWidget> target_;
    Sink sink_;
};

} // namespace corvex::window
