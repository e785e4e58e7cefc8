#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with-private-runtime-dir.sh COMMAND [ARGS...]
#
# Runs COMMAND with a runtime directory (XDG_RUNTIME_DIR) of its own, removed
# afterwards, and gives COMMAND's exit status. The accessibility bus that a
# private session bus starts on demand puts its socket there (without one,
# in ~/.cache/at-spi/bus): tests run at the same moment would otherwise take
# each other's bus, or find the socket gone.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: with-private-runtime-dir.sh COMMAND [ARGS...]" >&2; exit 2; }
dir=$(mktemp -d)
chmod 700 "$dir"
trap 'rm -rf "$dir"' EXIT
status=0
XDG_RUNTIME_DIR=$dir "$@" || status=$?
exit "$status"
