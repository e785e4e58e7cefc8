#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every window of both programs as assistive technology reads it over AT-SPI.

Run on a real X server inside a private session bus (the accessibility bus and
its registry start on demand there). Drives the calculator and the setup
program only through the actions AT-SPI offers (Press, Toggle, the editable
text), as a screen reader's user would, and reads every control of every
window on the way: role, name, checked state, text, value and the
labelled-by relation.

The calculator: the keypad, Preferences (its radio groups chosen by Toggle,
which must take effect), the exponent dialog and its message box, Store,
Recall, the Stack Viewer and About. The setup program, from a small disk of
its own: the information text, the directory dialog (its radio group and the
Yes/No box of Cancel), the progress dialog with the gauge, the insert-disk
prompt for a missing second disk and "File Copy Error".

usage: accessible_dialogs_test.py CORVEX CORVEX_INSTALL [SHOT_DIR]

With SHOT_DIR, each window is also photographed there (ImageMagick's
`import`), with the longest texts these runs give it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

DEADLINE_SECONDS = 60  # far beyond any start-up: a busy machine only waits longer
FAILURES = []
SHOT_DIR = sys.argv[3] if len(sys.argv) > 3 else None

# A directory of 64 characters, the longest the setup program takes.
LONG_DIRECTORY = "C:\\APPLICATIONS\\CORVEX-CALCULATOR\\VERSION-1-0\\BIN\\MWMWMWMWMWMWMW"
# Disk 2's directory, missing: the prompt and "File Copy Error" name it.
MISSING_DISK = "A:\\DISTRIBUTION\\CORVEX-CALCULATOR-1.0\\SECOND-DISK"


def fail(message):
    FAILURES.append(message)
    print("FAIL:", message)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def pump():
    # Lets the listeners hear the events that have come in.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(predicate, what):
    deadline = time.time() + DEADLINE_SECONDS
    while time.time() < deadline:
        pump()
        try:
            value = predicate()
        except GLib.GError:
            value = None
        if value:
            return value
        time.sleep(0.05)
    fail("waited in vain for " + what)
    return None


# ---- reading the tree

def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def value_of(node):
    try:
        return node.queryValue().currentValue
    except NotImplementedError:
        return None


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names.extend(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return names


# Fillers (the client area, frames) and scroll bars are no controls of the
# templates.
SKIPPED_ROLES = {"filler", "scroll bar"}


def controls(window):
    found = []

    def walk(node):
        for child in node:
            if child is None:
                continue
            if child.getRoleName() not in SKIPPED_ROLES:
                found.append(child)
            if child.getRoleName() in ("filler", "panel") or child.getRole() == pyatspi.ROLE_ALERT:
                walk(child)

    walk(window)
    return found


def fillers(window):
    """Every filler below window (the client area, frames drawn in it)."""
    found = []

    def walk(node):
        for child in node:
            if child is not None and child.getRoleName() == "filler":
                found.append(child)
                walk(child)

    walk(window)
    return found


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def expect_controls(window, expected, where):
    """expected: (role, name) or (role, name, {checked, text, value, labelled_by})."""
    found = controls(window)
    seen = [(c.getRoleName(), c.name) for c in found]
    wanted = [(e[0], e[1]) for e in expected]
    if not check(seen == wanted, "%s: controls %s, expected %s" % (where, seen, wanted)):
        return
    for node, e in zip(found, expected):
        extra = e[2] if len(e) > 2 else {}
        what = "%s: %s" % (where, describe(node))
        if "checked" in extra:
            check(states(node).contains(pyatspi.STATE_CHECKED) == extra["checked"],
                  "%s checked should be %s" % (what, extra["checked"]))
        if "text" in extra:
            check(text_of(node) == extra["text"],
                  "%s text %r, expected %r" % (what, text_of(node), extra["text"]))
        if "value" in extra:
            check(value_of(node) == extra["value"],
                  "%s value %r, expected %r" % (what, value_of(node), extra["value"]))
        if "labelled_by" in extra:
            check(labelled_by(node) == [extra["labelled_by"]],
                  "%s labelled by %s" % (what, labelled_by(node)))


def find(node, name, role=None):
    for child in node:
        if child is None:
            continue
        if child.name == name and (role is None or child.getRoleName() == role):
            return child
        found = find(child, name, role)
        if found is not None:
            return found
    return None


def control(window, name, role=None):
    node = find(window, name, role)
    check(node is not None, "no %s %r in %r" % (role or "control", name, window.name))
    return node


def act(node, action):
    if node is None:
        return
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if check(action in names, "%s offers %s, not %s" % (describe(node), names, action)):
        actions.doAction(names.index(action))


def set_text(node, text):
    if node is not None:
        node.queryEditableText().setTextContents(text)


def windows(application):
    return [w for w in application if w is not None and showing(w)]


def wait_window(application, predicate, what):
    found = wait_until(lambda: next((w for w in windows(application) if predicate(w)), None),
                       what)
    if found is None:
        for w in windows(application):
            print("  there is %s: %s" % (describe(w), [describe(c) for c in controls(w)]))
    return found


def titled(name, role=None):
    return lambda w: w.name == name and (role is None or w.getRoleName() == role)


def holding(name, role=None):
    return lambda w: find(w, name, role) is not None


def wait_gone(window, what):
    wait_until(lambda: not showing(window), what + " to close")


def checked(window, names):
    return [states(find(window, n, "radio button")).contains(pyatspi.STATE_CHECKED)
            for n in names]


def shoot(name):
    if SHOT_DIR:
        time.sleep(0.5)  # painted
        subprocess.run(["import", "-window", "root", os.path.join(SHOT_DIR, name + ".png")],
                       check=False)


class Heard:
    """Name, text and value changes announced by a program."""

    def __init__(self):
        self.events = []
        self.listener = lambda event: self.events.append(
            (event.type, event.source.name if event.source else "", event.any_data))
        pyatspi.Registry.registerEventListener(
            self.listener, "object:property-change:accessible-name",
            "object:property-change:accessible-value", "object:text-changed:insert")

    def saw(self, kind, predicate):
        pump()
        return any(kind in t and predicate(name, data) for t, name, data in self.events)


class Program:
    def __init__(self, command, cwd=None, environment=None):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        env.update(environment or {})
        self.process = subprocess.Popen(command, cwd=cwd, env=env)
        self.application = wait_until(self._announced, "%s on the bus" % command[0])

    def _announced(self):
        for application in pyatspi.Registry.getDesktop(0):
            try:
                if application is not None and application.get_process_id() == self.process.pid:
                    return application
            except GLib.GError:
                continue  # a program that has just gone
        return None

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait()


# ---- the calculator

def keypad_key(keypad, name):
    return control(keypad, name, "push button")


def calculator(corvex):
    program = Program([corvex])
    app = program.application
    if app is None:
        return
    try:
        heard = Heard()
        keypad = wait_window(app, titled("Corvex"), "the keypad")
        display = control(keypad, "display", "label")
        check(text_of(display) == "0", "the display reads %r" % text_of(display))
        unnamed = [describe(c) for c in controls(keypad)
                   if c.getRoleName() == "push button" and not c.name]
        check(not unnamed, "keypad keys without names: %s" % unnamed)
        for name, text in (("angle mode", "Degrees"), ("display type", "Fixed")):
            check(text_of(control(keypad, name, "label")) == text, name + " reads " + text)
        act(keypad_key(keypad, "1"), "Press")
        act(keypad_key(keypad, "2"), "Press")
        wait_until(lambda: text_of(display) == "12", "the display to read 12")
        check(display.name == "display", "the display is named %r" % display.name)
        wait_until(lambda: heard.saw("text-changed", lambda n, d: n == "display"),
                   "the display's text change")
        shoot("keypad")

        # Preferences: the two radio groups chosen by Toggle.
        act(keypad_key(keypad, "preferences"), "Press")
        prefs = wait_window(app, titled("Preferences", "dialog"), "Preferences")
        if prefs is not None:
            expect_controls(prefs, [
                ("text", "Number of decimal digits", {"text": "4"}),
                ("push button", "OK"),
                ("push button", "Cancel"),
                ("label", "Number of decimal digits:"),
                ("radio button", "Fixed", {"checked": True}),
                ("radio button", "Scientific", {"checked": False}),
                ("panel", "Display type"),
                ("radio button", "Degrees", {"checked": True}),
                ("radio button", "Radians", {"checked": False}),
                ("radio button", "HMS", {"checked": False}),
                ("panel", "Angle Type"),
            ], "Preferences")
            shoot("preferences")
            angles = ["Degrees", "Radians", "HMS"]
            act(control(prefs, "HMS", "radio button"), "Toggle")
            wait_until(lambda: checked(prefs, angles) == [False, False, True],
                       "HMS alone checked after Toggle")
            act(control(prefs, "Scientific", "radio button"), "Toggle")
            wait_until(lambda: checked(prefs, ["Fixed", "Scientific"]) == [False, True],
                       "Scientific alone checked after Toggle")
            # Toggle on the checked one leaves it checked.
            act(control(prefs, "HMS", "radio button"), "Toggle")
            time.sleep(0.3)
            check(checked(prefs, angles) == [False, False, True], "HMS stays checked")
            act(control(prefs, "OK", "push button"), "Press")
            wait_gone(prefs, "Preferences")
            mode = control(keypad, "angle mode", "label")
            wait_until(lambda: text_of(mode) == "H.MS", "the angle mode H.MS chosen by Toggle")
            check(text_of(control(keypad, "display type", "label")) == "Sci",
                  "the display type Sci chosen by Toggle")

        # The exponent dialog; Cancel brings its message box.
        act(keypad_key(keypad, "exponent"), "Press")
        eex = wait_window(app, titled("X times 10 to the ...", "dialog"), "the exponent dialog")
        if eex is not None:
            expect_controls(eex, [
                ("text", "power of ten", {"text": "2"}),
                ("label", "EEX:"),
                ("push button", "Ok"),
                ("push button", "Cancel"),
            ], "exponent dialog")
            shoot("exponent")
            act(control(eex, "Cancel", "push button"), "Press")
            alert = wait_window(app, titled("EEX", "alert"), "the message box of EEX")
            if alert is not None:
                check(alert.description == "Power not selected.",
                      "the alert's description %r" % alert.description)
                expect_controls(alert, [
                    ("image", ""),
                    ("label", "Power not selected."),
                    ("panel", ""),
                    ("push button", "OK"),
                ], "EEX message box")
                shoot("message_box")
                act(control(alert, "OK", "push button"), "Press")
                wait_gone(alert, "the message box")

        # Store the display into register 07, clear, recall it.
        shown = text_of(display)
        registers = ["%02d" % n for n in range(20)]
        for title, label in (("Store", "Store into register # :"),
                             ("Recall", "Recall from register # :")):
            if title == "Recall":
                act(keypad_key(keypad, "3"), "Press")
                wait_until(lambda: text_of(display) == "3", "the display to read 3")
            act(keypad_key(keypad, title.lower()), "Press")
            dialog = wait_window(app, titled(title, "dialog"), title)
            if dialog is None:
                continue
            expect_controls(dialog, [("push button", "OK"), ("push button", "Cancel"),
                                     ("label", label)] +
                            [("radio button", r, {"checked": r == "00"}) for r in registers],
                            title)
            act(control(dialog, "07", "radio button"), "Toggle")
            wait_until(lambda: checked(dialog, registers) == [r == "07" for r in registers],
                       "register 07 alone checked in " + title)
            shoot(title.lower())
            act(control(dialog, "OK", "push button"), "Press")
            wait_gone(dialog, title)
        wait_until(lambda: text_of(display) == shown, "the recalled value %r" % shown)

        # The Stack Viewer, from the menu.
        act(control(keypad, "Stack Viewer...", "menu item"), "Press")
        viewer = wait_window(app, titled("Stack Viewer"), "the Stack Viewer")
        if viewer is not None:
            rows = ["Z:", "Y:", "Last X:", "X:", "T:"]
            expect_controls(viewer, [("label", r, {"text": r}) for r in rows] +
                            [("label", r[:-1]) for r in rows], "Stack Viewer")
            check(text_of(control(viewer, "X", "label")) == shown,
                  "the viewer's X row reads %r" % text_of(control(viewer, "X", "label")))
            shoot("stack_viewer")

        # About, from the menu: the command runs once the action is answered.
        act(control(keypad, "About...", "menu item"), "Press")
        about = wait_window(app, lambda w: w.name.startswith("About Corvex"), "About")
        if about is not None:
            expect_controls(about, [
                ("push button", "Enter"),
                ("label", "Corvex"),
                ("label", "Version 1.0"),
                ("image", "calc"),
                ("image", "calc"),
            ], "About")
            shoot("about")
            act(control(about, "Enter", "push button"), "Press")
            wait_gone(about, "About")
    finally:
        program.end()


# ---- the setup program

SETUP_FILE = """[infofile]
filename = README.TXT
appname = "Corvex Calculator 1.0"
[dialog]
caption = "Corvex Setup"
[data]
defdir = C:\\CORVEX
[disks]
1 = ., "Corvex Calculator 1.0 Disk 1"
2 = %s, "Corvex Calculator 1.0 Disk 2"
[app.copy.appstuff]
#files, 0:
[files]
1:README.TXT, "Corvex Calculator Read Me"
2:CORVEX.HLP, "Corvex Calculator Help"

""" % MISSING_DISK

README = "Corvex 1.0\n\n" + "".join("Line %d of the text.\n" % n for n in range(60))


def installer(install):
    work = tempfile.mkdtemp()
    disk = os.path.join(work, "disk1")
    drive_c = os.path.join(work, "c")
    os.makedirs(disk)
    os.makedirs(drive_c)
    with open(os.path.join(disk, "APPSETUP.INF"), "w") as f:
        f.write(SETUP_FILE)
    with open(os.path.join(disk, "README.TXT"), "w") as f:
        f.write(README)
    program = Program([install], cwd=disk, environment={
        "CORVEX_DRIVES": "A=%s;C=%s" % (disk, drive_c), "HOME": work,
        "XDG_DATA_HOME": os.path.join(work, "data"),
        "XDG_CONFIG_HOME": os.path.join(work, "config"),
        "XDG_STATE_HOME": os.path.join(work, "state")})
    app = program.application
    try:
        if app is None:
            return
        heard = Heard()
        info = wait_window(app, titled("Install Information", "dialog"), "the information")
        if info is not None:
            expect_controls(info, [
                ("push button", "Continue"),
                ("text", "Install Information", {"text": README}),
            ], "information")
            shoot("information")
            act(control(info, "Continue", "push button"), "Press")
            wait_gone(info, "the information")

        directory = wait_window(app, holding("Install to:", "text"), "the directory dialog")
        if directory is None:
            return
        choices = ["Don't overwrite existing files that are newer.", "Install all files."]
        expect_controls(directory, [
            ("label", "Installing Corvex Calculator 1.0"),
            ("label", "The installation will occur in the following directory, which it will "
                      "create on your hard disk."),
            ("label", "If you want to install in a different directory and/or drive, type in "
                      "the name of the directory below."),
            ("label", "Click Continue to begin the installation."),
            ("label", "Install to:"),
            ("text", "Install to:", {"text": "C:\\CORVEX", "labelled_by": "Install to:"}),
            ("radio button", choices[0], {"checked": False}),
            ("radio button", choices[1], {"checked": True}),
            ("push button", "Continue"),
            ("push button", "Cancel"),
            ("panel", ""),
            ("panel", ""),
        ], "directory dialog")
        check(directory.name == "Corvex Setup", "the directory dialog is %r" % directory.name)
        act(control(directory, choices[0], "radio button"), "Toggle")
        wait_until(lambda: checked(directory, choices) == [True, False],
                   "\"Don't overwrite\" alone checked after Toggle")
        act(control(directory, choices[1], "radio button"), "Toggle")
        wait_until(lambda: checked(directory, choices) == [False, True],
                   "\"Install all files.\" alone checked after Toggle")
        # Edited through the interface as typing would: capitals, up to 64.
        field = control(directory, "Install to:", "text")
        set_text(field, LONG_DIRECTORY.lower())
        wait_until(lambda: text_of(field) == LONG_DIRECTORY, "the 64 characters in capitals")
        shoot("directory")

        act(control(directory, "Cancel", "push button"), "Press")
        box = wait_window(app, titled("Install Error", "alert"), "the Yes/No box of Cancel")
        if box is not None:
            question = "The installation is not yet complete.\nAre you sure you want to exit Install ?"
            check(box.description == question, "the box's description %r" % box.description)
            expect_controls(box, [
                ("image", ""),
                ("label", question),
                ("panel", ""),
                ("push button", "Yes"),
                ("push button", "No"),
            ], "Yes/No box")
            shoot("yes_no_box")
            act(control(box, "No", "push button"), "Press")
            wait_gone(box, "the Yes/No box")
        # A directory one level below the drive's root, which the run makes.
        set_text(field, "c:\\corvex")
        wait_until(lambda: text_of(field) == "C:\\CORVEX", "C:\\CORVEX in the field")
        act(control(directory, "Continue", "push button"), "Press")

        # The second disk is missing: its prompt opens over the progress dialog.
        prompt = wait_window(app, holding("Install needs the following disk", "label"),
                             "the insert-disk prompt")
        progress = wait_window(app, holding("Press F3 to exit Install.", "label"),
                               "the progress dialog")
        if progress is not None:
            expect_controls(progress, [
                ("label", "Install is copying files..."),
                ("label", "Copying Corvex Calculator Help"),
                ("label", ""),
                ("label", ""),
                ("label", "Press F3 to exit Install."),
                ("push button", "Cancel"),
                ("progress bar", "", {"value": 50.0}),
            ], "progress dialog")
            # The unused frame behind the gauge is drawn, and passed over: a
            # filler with no name (not the caption), no text and no focus.
            gauge = [c for c in controls(progress) if c.getRoleName() == "progress bar"]
            frames = [f for f in fillers(progress)
                      if gauge and extents(f) == extents(gauge[0])]
            if check(len(frames) == 1, "progress dialog: fillers %s, none where the gauge is"
                     % [(describe(f), extents(f)) for f in fillers(progress)]):
                frame = frames[0]
                check(frame.name == "" and text_of(frame) is None
                      and not states(frame).contains(pyatspi.STATE_FOCUSABLE),
                      "progress dialog: the frame is %s, text %r, focusable %s"
                      % (describe(frame), text_of(frame),
                         states(frame).contains(pyatspi.STATE_FOCUSABLE)))
            wait_until(lambda: heard.saw("accessible-name",
                                         lambda n, d: n == "Copying Corvex Calculator Help"),
                       "the status line's name change")
            wait_until(lambda: heard.saw("accessible-value", lambda n, d: True),
                       "the gauge's value change")
        if prompt is not None:
            label = "Corvex Calculator 1.0 Disk 2"
            expect_controls(prompt, [
                ("image", "Disk"),
                ("label", "Install needs the following disk"),
                ("label", label),
                ("text", label, {"text": MISSING_DISK, "labelled_by": label}),
                ("push button", "OK"),
                ("push button", "Cancel"),
            ], "insert-disk prompt")
            shoot("disk_prompt")
            act(control(prompt, "Cancel", "push button"), "Press")
            wait_gone(prompt, "the insert-disk prompt")

        error = wait_window(app, titled("File Copy Error", "dialog"), "File Copy Error")
        if error is not None:
            text = "File not found; unable to copy file\n%s\\CORVEX.HLP" % MISSING_DISK
            expect_controls(error, [
                ("label", text, {"text": text}),
                ("push button", "Retry"),
                ("push button", "Ignore"),
                ("push button", "Exit"),
            ], "File Copy Error")
            shoot("copy_error")
            act(control(error, "Exit", "push button"), "Press")
        wait_until(lambda: program.process.poll() is not None, "the setup program to end")
    finally:
        program.end()
        shutil.rmtree(work, ignore_errors=True)


def main():
    calculator(sys.argv[1])
    installer(sys.argv[2])
    if FAILURES:
        print("%d failure(s)" % len(FAILURES))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
