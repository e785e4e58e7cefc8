#!/bin/bash
# SPDX-License-Identifier: MIT
# end_to_end.sh DIST_DIR HELP_WINDOW_CHECK
#
# Corvex's distribution disk installed and removed as a user would: the
# archive unpacked into a temporary folder, that folder mapped as drive A, a
# temporary drive C, temporary XDG folders, no Program Manager on PATH and
# none running on the session bus (the test runs in a private one, under a
# real X server with a window manager), and `./install --unattended` run
# from the disk. Then the installed calculator is started from its menu item
# and asked for its help, and the installation is removed with
# `./install --uninstall`. Last, an installation that stops after a file is
# removed too. Run it in a private session bus (dbus-run-session); it starts
# its own X server for the one step that needs one.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: end_to_end.sh DIST_DIR HELP_WINDOW_CHECK" >&2; exit 2; }
dist=$1
help_check=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

with_wm=$(cd "$(dirname "$0")/../../scripts" && pwd)/with-window-manager.sh
with_xvfb=$(dirname "$with_wm")/with-xvfb.sh

work=$(mktemp -d)
cleanup() {
    # A Program Manager this test started ends with the bus.
    rm -rf "$work"
}
trap cleanup EXIT

unset DISPLAY WAYLAND_DISPLAY

# ---------------------------------------------------------------------------
step "the disk, unpacked from its archive"
archive=$(echo "$dist"/corvex-*-disk1.tar.gz)
[ -f "$archive" ] || fail "no archive in $dist: build the disk (make dist)"
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
disk=$(echo "$work"/unpacked/corvex-*-disk1)
[ -d "$disk" ] || fail "the archive holds no corvex-VERSION-disk1 folder"
diff -r "$dist/disk1" "$disk" || fail "the archive differs from $dist/disk1"
[ "$(cd "$disk" && LC_ALL=C ls)" = "$(printf '%s\n' APPSETUP.INF CORVEX.EX_ CORVEX.HL_ CORVEX.PN_ CORVEXDE.Q_ README.TXT appsetup_de.qm corvex_de.qm install progman)" ] ||
    fail "the disk holds: $(cd "$disk" && ls | tr '\n' ' ')"
for program in install progman; do
    [ -x "$disk/$program" ] || fail "$program on the disk is not executable"
    if readelf -S "$disk/$program" | grep -q '\.symtab'; then fail "$program on the disk is not stripped"; fi
done

mkdir -p "$work/c" "$work/home"
export HOME=$work/home
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
export CORVEX_DRIVES="A=$disk;C=$work/c"
export PATH=/usr/local/bin:/usr/bin:/bin
if command -v progman >/dev/null; then fail "a progman on PATH: $(command -v progman)"; fi
bus_names() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames
}
bus_names >/dev/null || fail "no session bus"
if bus_names | grep -qi progman; then fail "a Program Manager runs already"; fi

installed=$work/c/CORVEX
menu_entries() { ls "$XDG_DATA_HOME"/applications/corvex-progman-corvex-*.desktop 2>/dev/null || true; }

# ---------------------------------------------------------------------------
step "install --unattended from the disk, in English in a German session"
# Scripts read what an unattended run prints: it stays English.
(cd "$disk" && LANG=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ./install --unattended) > "$work/install.out" 2>&1 ||
    { cat "$work/install.out" >&2; fail "install --unattended gave status $?"; }
grep -q "The Installation has completed successfully" "$work/install.out" ||
    { cat "$work/install.out" >&2; fail "no completion message"; }

[ "$(cd "$installed" && LC_ALL=C ls)" = "$(printf '%s\n' CORVEX.EXE CORVEX.HLP CORVEX.PNG CORVEXDE.QM INSTALL.LOG README.TXT)" ] ||
    fail "C:\\CORVEX holds: $(cd "$installed" && ls | tr '\n' ' ')"
for file in "$dist"/files/*; do
    cmp "$file" "$installed/$(basename "$file")" || fail "$(basename "$file") differs from the build's"
done
[ -x "$installed/CORVEX.EXE" ] || fail "CORVEX.EXE is not executable"
for file in CORVEX.HLP CORVEX.PNG CORVEXDE.QM README.TXT; do
    [ ! -x "$installed/$file" ] || fail "$file is executable"
done
for line in 'DIR C:\CORVEX' 'GROUP Corvex'; do
    grep -qxF "$line" "$installed/INSTALL.LOG" || fail "the install record lacks '$line'"
done
[ "$(grep -c '^FILE ' "$installed/INSTALL.LOG")" -eq 5 ] || fail "the install record lists other than 5 files"

step "the group and its items in Program Manager and the desktop menu"
# The Program Manager the install started was told to end: it leaves the bus.
for _ in $(seq 200); do bus_names | grep -qi progman || break; sleep 0.05; done
if bus_names | grep -qi progman; then fail "the Program Manager the install started still runs"; fi
expected="Corvex  [active]
    Corvex Calculator	C:\\CORVEX\\CORVEX.EXE	CORVEX.PNG,0
    Corvex Help	C:\\CORVEX\\CORVEX.HLP
    Read Me	C:\\CORVEX\\README.TXT"
listed=$(QT_QPA_PLATFORM=offscreen "$disk/progman" --list)
[ "$listed" = "$expected" ] || fail "progman --list shows:
$listed"
entries=$(menu_entries)
[ "$(echo "$entries" | wc -l)" -eq 3 ] || fail "menu entries: $entries"
for file in $entries "$XDG_DATA_HOME"/desktop-directories/corvex-progman-corvex.directory; do
    desktop-file-validate "$file" || fail "desktop-file-validate $file"
done
[ -f "$XDG_CONFIG_HOME/menus/applications-merged/corvex-progman-corvex.menu" ] || fail "no menu file"
calculator=$(grep -lx 'Name=Corvex Calculator' $entries)
grep -qxF "Exec=\"$installed/CORVEX.EXE\"" "$calculator" ||
    fail "the calculator item's Exec is $(grep '^Exec=' "$calculator")"
grep -qxF "Icon=$installed/CORVEX.PNG" "$calculator" ||
    fail "the calculator item's Icon is $(grep '^Icon=' "$calculator")"

step "the installed calculator starts from its place and finds its help"
# Headless first: it must come up and keep running until told to stop.
QT_QPA_PLATFORM=offscreen "$installed/CORVEX.EXE" > "$work/headless.out" 2>&1 &
calc=$!
sleep 2
kill -0 "$calc" 2>/dev/null || { cat "$work/headless.out" >&2; fail "CORVEX.EXE did not keep running"; }
kill "$calc"
wait "$calc" || true
# Then as the menu item starts it, on an X server with a window manager: its
# keypad, Help, Index.
# The project's own X server wrapper: a display of its own, answering only
# this run's cookie, and no reset when its first client leaves.
"$with_xvfb" "$with_wm" "$help_check" "$installed/CORVEX.EXE" ||
    fail "the installed calculator did not show its help"

step "the Corvex Help item opens the help on every desktop"
# The desktop takes CORVEX.HLP for a Windows help file (application/winhlp),
# which no application opens and no icon theme draws: the item runs the
# calculator's own help window on the document instead.
help_item=$(grep -lx 'Name=Corvex Help' $entries)
grep -qxF "Exec=\"$installed/CORVEX.EXE\" \"--help-window\" \"$installed/CORVEX.HLP\"" "$help_item" ||
    fail "the help item's Exec is $(grep '^Exec=' "$help_item")"
grep -qxF "Icon=help-browser" "$help_item" || fail "the help item's Icon is $(grep '^Icon=' "$help_item")"
# A generic desktop runs the Exec line as it stands; GNOME launches the
# entry through GLib, KDE through KIO (where installed).
"$with_xvfb" "$with_wm" "$help_check" "$installed/CORVEX.EXE" --help-window "$installed/CORVEX.HLP" ||
    fail "the help item's command did not show the help"
"$with_xvfb" "$with_wm" env XDG_CURRENT_DESKTOP=GNOME "$help_check" "$(command -v gio)" launch "$help_item" ||
    fail "the help item launched as GNOME launches it did not show the help"
for kde in kioclient5 kioclient; do
    if command -v "$kde" >/dev/null; then
        "$with_xvfb" "$with_wm" env XDG_CURRENT_DESKTOP=KDE "$help_check" "$(command -v "$kde")" exec "$help_item" ||
            fail "the help item launched by $kde did not show the help"
        break
    fi
done

# ---------------------------------------------------------------------------
step "install --uninstall keeps a changed file and removes the rest"
echo "my own notes" >> "$installed/README.TXT"
(cd "$disk" && QT_QPA_PLATFORM=offscreen ./install --uninstall 'C:\CORVEX') > "$work/remove.out" 2> "$work/remove.err" ||
    { cat "$work/remove.out" "$work/remove.err" >&2; fail "install --uninstall gave status $?"; }
grep -qxF 'install: Kept C:\CORVEX\README.TXT: it has changed since it was installed' "$work/remove.err" ||
    { cat "$work/remove.err" >&2; fail "the changed file was not reported"; }
grep -qxF 'Removed group Corvex' "$work/remove.out" || fail "the group was not removed"
left=$(cd "$work/c" && find . | sort | tr '\n' ' ')
# C:\WINDOWS\progman.ini keeps Program Manager's window position, as the
# installer writes it for every program it installs.
[ "$left" = ". ./CORVEX ./CORVEX/README.TXT ./WINDOWS ./WINDOWS/progman.ini " ] ||
    fail "drive C holds: $left"
[ -z "$(menu_entries)" ] || fail "menu entries are left: $(menu_entries)"
[ ! -e "$XDG_CONFIG_HOME/menus/applications-merged/corvex-progman-corvex.menu" ] || fail "the menu file is left"
listed=$(QT_QPA_PLATFORM=offscreen "$disk/progman" --list)
[ -z "$listed" ] || fail "progman --list still shows: $listed"

step "a second removal finds no registered installation and removes nothing"
if (cd "$disk" && ./install --uninstall 'C:\CORVEX') 2> "$work/again.err"; then
    fail "a removal without a record reported success"
fi
grep -q 'C:\\CORVEX is no registered installation .*; nothing was removed' "$work/again.err" ||
    { cat "$work/again.err" >&2; fail "no clear error for the removed installation"; }
[ -f "$installed/README.TXT" ] || fail "the kept file went"

# ---------------------------------------------------------------------------
step "an installation stopped by a copy error is removed cleanly"
rm -rf "$work/c"/*
broken=$work/broken
cp -a "$disk" "$broken"
# The help document's compressed data cut short: a read fault on the second
# file, which the unattended run answers by leaving, as Exit would.
head -c 100 "$disk/CORVEX.HL_" > "$broken/CORVEX.HL_"
export CORVEX_DRIVES="A=$broken;C=$work/c"
if (cd "$broken" && QT_QPA_PLATFORM=offscreen ./install --unattended --dest 'C:\APPS') > "$work/broken.out" 2>&1; then
    fail "an installation with a copy error reported success"
fi
[ -f "$work/c/APPS/CORVEX.EXE" ] || { cat "$work/broken.out" >&2; fail "the first file was not installed"; }
grep -q '^FILE .* C:\\APPS\\CORVEX.EXE$' "$work/c/APPS/INSTALL.LOG" || fail "the record lacks the first file"
# Named by its host directory this time.
(cd "$broken" && QT_QPA_PLATFORM=offscreen ./install --uninstall "$work/c/APPS") > "$work/broken-remove.out" 2>&1 ||
    { cat "$work/broken-remove.out" >&2; fail "removing the stopped installation failed"; }
left=$(cd "$work/c" && find . | sort | tr '\n' ' ')
[ "$left" = ". " ] || fail "drive C holds after removing the stopped installation: $left"

echo "PASS"
