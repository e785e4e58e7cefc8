#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a desktop finds
# there: the programs, the entry with its icon, the metadata, the man page and
# the help document.
#   check_install_tree.sh BUILD_DIR PREFIX WITH_WINDOW(0|1)
set -euo pipefail
build=$1 prefix=$2 with_window=$3
app=org.corvex.Corvex

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$prefix"
unset DESTDIR
cmake --install "$build" --prefix "$prefix" >/dev/null

expect=(
  bin/corvex-cli
  share/applications/$app.desktop
  share/metainfo/$app.metainfo.xml
  share/man/man1/corvex-cli.1
  share/corvex/help/corvex.html
)
for size in 16 22 24 32 48 64 128 256; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/corvex.png")
done
if [ "$with_window" = 1 ]; then
  expect+=(bin/corvex)
fi
for f in "${expect[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

entry=$prefix/share/applications/$app.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the installed entry"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refuses the installed tree"

# The entry's icon is found in the theme under the name it gives, and (when
# the window is built) its command is one of the installed programs.
icon=$(sed -n 's/^Icon=//p' "$entry")
ls "$prefix"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
  fail "no icon named '$icon' in the hicolor theme"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
if [ "$with_window" = 1 ]; then
  [ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
fi

# The installed programs run from the prefix.
out=$("$prefix/bin/corvex-cli" 3 enter 4 +) || fail "installed corvex-cli does not run"
[ "$out" = "7.0000" ] || fail "installed corvex-cli prints '$out' for 3 enter 4 +"

# The man page opens with man, as a user would read it.
page=$(MANWIDTH=80 MANPAGER=cat man -l "$prefix/share/man/man1/corvex-cli.1" 2>&1) ||
  fail "man -l cannot show the installed page"
grep -q 'corvex-cli' <<<"$page" || fail "the installed man page shows no 'corvex-cli'"

exit $((failures > 0))
