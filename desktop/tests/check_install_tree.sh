#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into scratch prefixes with a manifest of its own (the
# build's install_manifest.txt, which records the user's own installation, is
# left as it is), checks what a desktop and a packager find there, and
# removes it again as `make uninstall` does.
#   check_install_tree.sh BUILD_DIR WORK_DIR README
set -euo pipefail
build=$1 work=$2 readme=$3
app=org.corvex.Corvex

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
unset DESTDIR

# The build's own install script, writing its manifest into $work.
script=$work/cmake_install.cmake
sed "s|^file(WRITE \"$build/\${CMAKE_INSTALL_MANIFEST}\"|file(WRITE \"$work/\${CMAKE_INSTALL_MANIFEST}\"|" \
  "$build/cmake_install.cmake" >"$script"
if ! grep -q "^file(WRITE \"$work/" "$script"; then
  echo "FAIL: the install script writes its manifest somewhere unexpected" >&2
  exit 1
fi
manifest=$work/install_manifest.txt
install_into() {
  cmake -DCMAKE_INSTALL_PREFIX="$1" -P "$script" >/dev/null
}
uninstall() {
  cmake -DMANIFEST="$manifest" -P "$build/cmake_uninstall.cmake" >/dev/null
}
# What is under a folder, one path a line, relative to it.
tree_of() {
  (cd "$1" && find . -mindepth 1 | sort)
}
user_manifest() {
  if [ -e "$build/install_manifest.txt" ]; then sha256sum <"$build/install_manifest.txt"; fi
}
user_manifest_before=$(user_manifest)

# ---- A prefix that holds other files already: a desktop entry of another
# program and an empty man folder. Both stay, and nothing else does.
prefix=$work/prefix
mkdir -p "$prefix/share/applications" "$prefix/share/man"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
before=$(tree_of "$prefix")
install_into "$prefix"

expect=(
  bin/corvex-cli
  share/applications/$app.desktop
  share/metainfo/$app.metainfo.xml
  share/man/man1/corvex-cli.1
  share/corvex/help/corvex.html
  share/doc/corvex/LICENSE
)
for size in 16 22 24 32 48 64 128 256; do
  expect+=("share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for f in "${expect[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# Every program has its man page, and every page passes mandoc's checks.
for program in "$prefix"/bin/*; do
  name=$(basename "$program")
  [ -f "$prefix/share/man/man1/$name.1" ] || fail "no man page for bin/$name"
done
for page in "$prefix"/share/man/man*/*; do
  mandoc -T lint "$page" || fail "mandoc -T lint finds fault with ${page#"$prefix"/}"
done
for entry in "$prefix"/share/applications/$app.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses ${entry#"$prefix"/}"
done
for meta in "$prefix"/share/metainfo/*.xml; do
  appstreamcli validate --no-net --pedantic "$meta" >/dev/null ||
    fail "appstreamcli validate --pedantic refuses ${meta#"$prefix"/}"
done
appstreamcli validate-tree --no-net "$prefix" >/dev/null || fail "appstreamcli refuses the installed tree"

# The README names every installed file, in backquotes (the icon's sizes as
# SIZExSIZE).
while IFS= read -r named; do
  grep -qF "\`$named\`" "$readme" || fail "the README does not list $named"
done < <(cd "$prefix" && find . -type f ! -path ./share/applications/other.desktop |
  sed 's|^\./||; s|/[0-9]*x[0-9]*/|/SIZExSIZE/|' | sort -u)

# The entry's icon is found in the theme under the name it gives, and its
# command is one of the installed programs.
entry=$prefix/share/applications/$app.desktop
icon=$(sed -n 's/^Icon=//p' "$entry")
ls "$prefix"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 ||
  fail "no icon named '$icon' in the hicolor theme"
# The icon goes by the application's id, in the entry and the metadata alike.
[ "$icon" = "$app" ] || fail "the desktop entry's icon is '$icon', not the application's id $app"
meta=$prefix/share/metainfo/$app.metainfo.xml
meta_icon=$(sed -n 's|.*<icon type="stock">\(.*\)</icon>.*|\1|p' "$meta")
[ "$meta_icon" = "$app" ] || fail "the metadata's icon is '$meta_icon', not $app"
# The screenshot the metadata names is installed, under the name its address
# ends in.
shot=$(sed -n 's|.*<image>.*/\(screenshots/[^<]*\)</image>.*|\1|p' "$meta")
[ -n "$shot" ] || fail "the metadata names no screenshot"
if [ -e "$prefix/bin/corvex" ]; then
  [ -f "$prefix/share/corvex/$shot" ] || fail "the screenshot $shot is not installed in share/corvex"
  [ "$(head -c 8 "$prefix/share/corvex/$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the installed screenshot is not a PNG"
fi
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
if [ -e "$prefix/bin/corvex" ]; then
  [ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
fi

# The installed programs run from the prefix.
out=$("$prefix/bin/corvex-cli" 3 enter 4 +) || fail "installed corvex-cli does not run"
[ "$out" = "7.0000" ] || fail "installed corvex-cli prints '$out' for 3 enter 4 +"

# The man page opens with man, as a user would read it.
page=$(MANWIDTH=80 MANPAGER=cat man -l "$prefix/share/man/man1/corvex-cli.1" 2>&1) ||
  fail "man -l cannot show the installed page"
grep -q 'corvex-cli' <<<"$page" || fail "the installed man page shows no 'corvex-cli'"

uninstall || fail "the removal fails"
after=$(tree_of "$prefix")
[ "$after" = "$before" ] || fail "the removal leaves a different tree:
$(diff <(echo "$before") <(echo "$after") || true)"

# ---- A prefix that does not exist yet, installed twice: the removal takes
# every folder the first installation made, the prefix itself included.
parent=$work/fresh
mkdir -p "$parent"
install_into "$parent/opt/corvex"
install_into "$parent/opt/corvex"
uninstall || fail "the removal fails"
left=$(tree_of "$parent")
[ -z "$left" ] || fail "the removal leaves behind:
$left"

[ "$(user_manifest)" = "$user_manifest_before" ] || fail "the build's install_manifest.txt changed"

exit $((failures > 0))
