// SPDX-License-Identifier: MIT
#pragma once

// What every dialog of the setup program shares: its place on the screen, the
// texts it takes from the setup information file, the two system-modal
// message boxes, and the modal run.

#include "platform/window/dialog.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <string>
#include <string_view>

namespace corvex::install {

// The setup file's 8-bit texts as shown: UTF-8 when they read as UTF-8,
// otherwise one character per byte (Latin-1); and a shown text back as the
// setup file and the drives spell it (UTF-8).
QString ShownText(std::string_view text);
std::string SetupText(const QString& text);

// Where a window of size `window` is centred on a screen of size `screen`:
// half the room on each side across, a third of it above, the divisions
// truncating toward zero (negative for a window larger than the screen).
QPoint CenteredPosition(QSize screen, QSize window);

// Moves the dialog to CenteredPosition on the primary screen, keeping its
// size and without activating it, then SubstituteTexts.
void CenterDialog(window::Dialog& dialog);

// The dialog's caption and then each of its controls' texts, in template
// order: a text (its first 127 characters) that is a dotted name found in
// the setup file ("dialog.caption") is replaced by the value found, also
// when that value is empty. Other texts are left alone.
void SubstituteTexts(window::Dialog& dialog);

// A system-modal Yes/No box with the string-table text textId, caption
// "Install Error", the exclamation icon and No as the default. True for Yes.
bool ConfirmBox(int textId);
// The same box with only an OK button.
void AlertBox(int textId);
// The same box with text of the program's own.
void AlertText(std::string_view text);

// Runs the dialog modally; its result, or 0 when its window could not be made.
int RunDialog(window::Dialog& dialog);

// The wait cursor while the program works, or the arrow again.
void ShowWaitCursor(bool wait);

} // namespace corvex::install
