// SPDX-License-Identifier: MIT
#pragma once

// The program's style: the toolkit's own, with a few changes that the
// window layer's controls rely on. Installed by the first menu bar or group
// box a window makes, or the first dialog or message box (before anything is drawn with it); later
// calls do nothing.
// - A separator among a menu bar's items puts every item after it at the
//   bar's right end (the toolkit does this only for styles that ask for it).
//   The bar stays one bar, so the arrow keys go from the last item on the
//   left to the first on the right, and assistive technology sees every
//   pop-up.
// - No picture that a window does not show on its first frame is read from
//   a file at start-up: reading one makes the toolkit load every image
//   format plug-in it has to find the file's format (four libraries and
//   about half a megabyte). So the button that a menu bar shows when its
//   items do not fit gets its picture when it is first drawn, and the frame
//   of a group box without a title is drawn with lines instead of the
//   style's picture of a frame.
// - The marks of radio buttons and check boxes, scroll bars and message
//   boxes' icons follow the screen scale (dialog_units.h) as the dialogs'
//   texts do, also where it is asked for by CORVEX_SCALE rather than by the
//   screen's DPI, which the toolkit's style already follows. The dialog
//   builder and the message boxes install it too.

namespace corvex::window {

void UseProgramStyle();

// The screen scale beyond what the screen's DPI gives the toolkit's style.
double ScaleBeyondDpi();

} // namespace corvex::window
