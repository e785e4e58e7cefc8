#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# skip-unless.sh TOOL[=PACKAGE]... -- COMMAND [ARGS...]
#
# Runs COMMAND, and gives its exit status, when every TOOL is there: a name
# found on PATH, or a path (one holding a slash) to an executable file.
# Otherwise says which tool is missing, and the Debian package that brings
# it, and exits with status 77, which the tests count as skipped (ctest's
# SKIP_RETURN_CODE), not failed: a machine without a desktop's tools still
# runs the rest of the suite.
set -euo pipefail

usage() {
  echo "usage: skip-unless.sh TOOL[=PACKAGE]... -- COMMAND [ARGS...]" >&2
  exit 2
}

tools=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  tools+=("$1")
  shift
done
[ $# -ge 2 ] || usage
shift

for entry in "${tools[@]}"; do
  tool=${entry%%=*}
  package=${entry#*=}
  [ "$package" != "$entry" ] || package=$tool
  case $tool in
    */*) [ -x "$tool" ] && continue ;;
    *) command -v "$tool" >/dev/null 2>&1 && continue ;;
  esac
  echo "skipped: $tool is not installed (Debian package $package; scripts/install-deps.sh test installs it)"
  exit 77
done
exec "$@"
