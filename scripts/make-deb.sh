#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make-deb.sh OUT_DIR [JOBS]
#
# Builds the Debian package from this tree with dpkg-buildpackage -us -uc -b
# (in a copy of the tree under OUT_DIR/src, so that the package tools' files
# in the parent directory land there and not beside the checkout), then
# checks the result as a user would meet it: lintian reports no error and no
# warning, the package holds the programs and none of what it leaves out, and
# corvex-cli runs from the package unpacked into a scratch root. The package
# and its .changes and .buildinfo end up in OUT_DIR.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: make-deb.sh OUT_DIR [JOBS]" >&2; exit 2; }
out=$1
jobs=${2:-$(nproc)}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "make-deb.sh: $*" >&2
  exit 1
}

for tool in dpkg-buildpackage dpkg-parsechangelog lintian fakeroot; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh deb"
done

version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
deb=corvex_${version}_${arch}.deb

rm -rf "$out"
mkdir -p "$out/src/corvex-$upstream"
out=$(cd "$out" && pwd)
tree=$out/src/corvex-$upstream

# The tree as it stands: the files git knows and new ones it does not ignore
# (never a build tree).
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$tree"
fi

echo "Building $deb in $out (log: $out/build.log)"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log" >&2
  fail "dpkg-buildpackage failed (the whole log: $out/build.log)"
fi
mv "$out"/src/*.deb "$out"/src/*.changes "$out"/src/*.buildinfo "$out"/
[ -f "$out/$deb" ] || fail "no $deb was built"

# lintian: no error and no warning (overrides carry their reasons in
# debian/corvex.lintian-overrides).
lintian --fail-on error,warning --info "$out/$deb" | tee "$out/lintian.log" ||
  fail "lintian finds fault with $deb (above)"

# What the package holds, and what it leaves out.
contents=$(dpkg -c "$out/$deb" | awk '{print $NF}')
for file in ./usr/bin/corvex ./usr/bin/corvex-cli ./usr/bin/corvex-progman ./usr/bin/szdd \
  ./usr/share/applications/org.corvex.Corvex.desktop \
  ./usr/share/metainfo/org.corvex.Corvex.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.corvex.Corvex.png \
  ./usr/share/man/man1/corvex-cli.1.gz \
  ./usr/share/doc/corvex/copyright; do
  grep -qxF "$file" <<<"$contents" || fail "$deb does not hold $file"
done
if grep -E 'corvex-install|/install$|bench|disk1|APPSETUP|\.EX_$' <<<"$contents" >&2; then
  fail "$deb holds what it should leave out (above)"
fi

# Its dependencies: the libraries from dpkg-shlibdeps, the shared C++
# runtime among them, and what the programs open at run time recommended.
depends=$(dpkg-deb -f "$out/$deb" Depends)
for library in libqt6widgets6 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done
recommends=$(dpkg-deb -f "$out/$deb" Recommends)
[ "$recommends" = "libedit2, qt6-translations-l10n, xdg-utils" ] || fail "Recommends is '$recommends'"

# The programs run from the package, unpacked into a scratch root.
root=$out/root
dpkg -x "$out/$deb" "$root"
version_line=$("$root/usr/bin/corvex-cli" --version) || fail "corvex-cli --version fails"
[ "$version_line" = "corvex-cli (Corvex) $upstream" ] ||
  fail "corvex-cli --version says '$version_line'"
result=$("$root/usr/bin/corvex-cli" 3 enter 4 +) || fail "corvex-cli 3 enter 4 + fails"
[ "$result" = 7.0000 ] || fail "corvex-cli 3 enter 4 + prints '$result'"
"$root/usr/bin/szdd" --version >/dev/null || fail "szdd --version fails"
"$root/usr/bin/corvex-progman" --version >/dev/null || fail "corvex-progman --version fails"

echo "$out/$deb: lintian clean; $version_line"
