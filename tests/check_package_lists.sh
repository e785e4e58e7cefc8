#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages named in two places agree: what scripts/install-deps.sh
# installs for building (and `make deb` for the package) and what
# debian/control asks a package build for. A library added to one and not the
# other breaks either a fresh machine's `make` or the package's build.
#   check_package_lists.sh SOURCE_DIR
set -euo pipefail
root=$1
deps=$root/scripts/install-deps.sh
control=$root/debian/control

fail=0
# The packages of one array of install-deps.sh (comments dropped).
group() {
  sed -n "/^$1=(/,/^)/p" "$deps" | sed '1s/^[A-Z]*=(//; s/#.*//; s/)$//' | tr -s ' \t' '\n\n' | sed '/^$/d'
}
# The packages of one field of debian/control's source or binary stanza.
field() {
  sed -n "/^$1:/,/^[A-Z][A-Za-z-]*:/p" "$control" | sed '1s/^[A-Za-z-]*://; $!b; /^[A-Z][A-Za-z-]*:/d' |
    sed 's/#.*//; s/([^)]*)//g; s/,/\n/g' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | sed '/^$/d'
}

build=$(group BUILD)
all=$(for g in BUILD TEST FUZZ DEB FORMAT; do group "$g"; done)
build_depends=$(field Build-Depends)
recommends=$(field Recommends)

[ -n "$build" ] && [ -n "$build_depends" ] || { echo "FAIL: cannot read the package lists" >&2; exit 1; }

# Every package for building is a build dependency of the package, except the
# compiler and make (build-essential, which a package build assumes) and what
# the programs only use at run time, which the package recommends.
while IFS= read -r p; do
  case $p in g++ | make) continue ;; esac
  if grep -qxF "$p" <<<"$recommends"; then continue; fi
  grep -qxF "$p" <<<"$build_depends" || {
    echo "FAIL: $p is installed for building but is not in debian/control's Build-Depends" >&2
    fail=1
  }
done <<<"$build"

# Every build dependency is one install-deps.sh installs, so `make deb`
# brings them all.
while IFS= read -r p; do
  case $p in debhelper-compat) p=debhelper ;; esac
  grep -qxF "$p" <<<"$all" || {
    echo "FAIL: $p is in debian/control's Build-Depends but scripts/install-deps.sh never installs it" >&2
    fail=1
  }
done <<<"$build_depends"
exit $fail
