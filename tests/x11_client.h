// SPDX-License-Identifier: MIT
#pragma once

// For tests that drive programs on a real X server as a window manager's
// user would: reading window properties, asking for the focus, typing keys.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace corvex::testing {

// The 32-bit items of property `name` of window `w` (window ids, cardinals),
// empty when it is not set or has another format.
inline std::vector<unsigned long> WindowProperty32(Display* display, Window w, const char* name,
                                                   Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        auto* longs = reinterpret_cast<unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Asks the window manager to activate `w`, as a pager or task bar does on
// the user's behalf.
inline void RequestActivation(Display* display, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2; // source: a pager, for the user
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display);
}

// Sends `w` the press or the release of the key of `sym`, with the
// modifiers of `state`.
inline void SendKeyEvent(Display* display, Window w, KeySym sym, unsigned state, bool press) {
    XEvent e{};
    e.xkey.type = press ? KeyPress : KeyRelease;
    e.xkey.display = display;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(display);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    e.xkey.state = state;
    e.xkey.keycode = XKeysymToKeycode(display, sym);
    XSendEvent(display, w, True, press ? KeyPressMask : KeyReleaseMask, &e);
}

} // namespace corvex::testing
