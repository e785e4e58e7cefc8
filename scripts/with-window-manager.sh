#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with-window-manager.sh COMMAND [ARGS...]
#
# Runs COMMAND on the X display of $DISPLAY with openbox managing its
# windows (frames, focus, the close button's request), as on a desktop, and
# gives COMMAND's exit status. openbox is started first and COMMAND runs only
# once openbox has taken the screen; openbox is stopped afterwards.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: with-window-manager.sh COMMAND [ARGS...]" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "with-window-manager.sh: DISPLAY is not set" >&2; exit 2; }
# A missing tool skips the test (status 77, ctest's SKIP_RETURN_CODE).
command -v openbox >/dev/null || { echo "skipped: openbox is not installed (Debian package openbox)"; exit 77; }
command -v xprop >/dev/null || { echo "skipped: xprop is not installed (Debian package x11-utils)"; exit 77; }

# openbox keeps its session files under these; a private place per run.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home XDG_DATA_HOME=$home openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$home"' EXIT

# A window manager that has taken the screen names its check window on the
# root window. The deadline is generous: a loaded machine only makes the
# wait longer.
up=
deadline=$((SECONDS + 120))
while [ "$SECONDS" -lt "$deadline" ]; do
  if ! kill -0 "$wm" 2>/dev/null; then break; fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then up=1; break; fi
  sleep 0.05
done
[ -n "$up" ] || { echo "with-window-manager.sh: openbox did not start on $DISPLAY" >&2; cat "$home/openbox.log" >&2; exit 2; }

status=0
"$@" || status=$?
exit "$status"
