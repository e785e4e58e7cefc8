#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The keypad window as assistive technology reads it over AT-SPI.

Run on a real X server inside a private session bus (the accessibility bus
and its registry start on demand there): starts corvex with the toolkit's
accessibility bridge on, finds the application by the name it announces, and
checks that its one menu bar lists Data, User and Help, each with its items.

usage: accessible_tree_test.py CORVEX
"""

import os
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    # Skipped, not failed (ctest's SKIP_RETURN_CODE).
    print("skipped: pyatspi is not installed (Debian package python3-pyatspi)")
    sys.exit(77)

EXPECTED = [
    ("Data", ["Copy to Clipboard", "Paste from Clipboard", "Exit"]),
    ("User", ["Stack Viewer..."]),
    ("Help", ["Index", "Using help", "About..."]),
]
DEADLINE_SECONDS = 60  # far beyond any start-up: a busy machine only waits longer


def find_application(name):
    deadline = time.time() + DEADLINE_SECONDS
    while time.time() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def find_role(node, role):
    if node.getRole() == role:
        return node
    for child in node:
        if child is not None:
            found = find_role(child, role)
            if found is not None:
                return found
    return None


def item_names(node):
    names = []
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_MENU_ITEM:
            names.append(child.name)
        else:
            names.extend(item_names(child))
    return names


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    environment.pop("QT_QPA_PLATFORM", None)
    corvex = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        application = find_application("Corvex")
        if application is None:
            names = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
            print("no application announced as Corvex; there are:", names)
            return 1
        bar = find_role(application, pyatspi.ROLE_MENU_BAR)
        if bar is None:
            print("no menu bar in the accessible tree")
            return 1
        menus = [(menu.name, item_names(menu)) for menu in bar
                 if menu is not None and menu.getRole() in (pyatspi.ROLE_MENU,
                                                            pyatspi.ROLE_MENU_ITEM)]
        if menus != EXPECTED:
            print("menu bar:", menus)
            print("expected:", EXPECTED)
            return 1
        return 0
    finally:
        corvex.terminate()
        corvex.wait()


if __name__ == "__main__":
    sys.exit(main())
