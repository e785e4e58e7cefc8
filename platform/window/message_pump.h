// SPDX-License-Identifier: MIT
#pragma once

// Handling the messages waiting for the program from inside a long task, for
// a program that has no main loop (the setup program copies files between
// such calls), and commands posted to a dialog for later.

#include "platform/window/command.h"

#include <QKeyEvent>

#include <functional>

namespace corvex::window {

class Dialog;

// Sees each key press that the pump takes; true keeps it from its window. A
// key let through is seen again by each widget it then reaches on its way up
// to its window, so a hook acts only on the keys it keeps.
using PumpKeyHook = std::function<bool(const QKeyEvent& key)>;

// Handles every event waiting for the program (input, repaints, timers,
// posted commands) and returns once none is left; waits for nothing. Key
// presses reach `keyHook` first, except inside modal runs that handling an
// event starts (their keys are theirs). Gives true when a quit request was
// taken (RequestQuit), which it clears.
bool PumpWaitingMessages(const PumpKeyHook& keyHook = {});

// Asks the program to end: the next PumpWaitingMessages reports it.
void RequestQuit();
// Whether a quit request waits, and forgetting one (for tests).
bool QuitRequested();
void ClearQuitRequest();

// Dispatches `command` to `target` once control is back in an event loop or
// a pump, as if it had arrived then from its source. Dropped when the
// target's window ends first (Destroy, EndDialog, or deleted).
void PostCommand(Dialog& target, Command command);

} // namespace corvex::window
