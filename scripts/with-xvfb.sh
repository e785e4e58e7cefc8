#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with-xvfb.sh COMMAND [ARGS...]
#
# Runs COMMAND on an Xvfb server of its own (1280x1024, 24 bits) and gives
# COMMAND's exit status; the server is stopped afterwards.
#
# Xvfb chooses the display itself (-displayfd) by taking the first one whose
# socket is free, and writes its number only once it listens, so servers
# started at the same moment (tests run in parallel, other builds on the
# machine) never end up sharing a display, and COMMAND never starts before
# its server answers. Guessing a free number from the lock files in /tmp, as
# `xvfb-run -a` does, races with every other server starting at that moment:
# after a few lost races it runs the command on someone else's display.
#
# The server accepts only clients that hold this run's cookie, so a client
# sent to a wrong display is refused rather than served.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: with-xvfb.sh COMMAND [ARGS...]" >&2; exit 2; }
# A missing server or tool skips the test that needs it (status 77, ctest's
# SKIP_RETURN_CODE) rather than failing it.
for entry in Xvfb=xvfb xauth=xauth mcookie=util-linux xdpyinfo=x11-utils; do
  tool=${entry%%=*}
  command -v "$tool" >/dev/null ||
    { echo "skipped: $tool is not installed (Debian package ${entry#*=})"; exit 77; }
done

work=$(mktemp -d)
xvfb=
stop_server() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  xvfb=
}
trap 'stop_server; rm -rf "$work"' EXIT

# The server reads every cookie in its authority file whatever display the
# entry names; the client's entry for the chosen display is added once the
# number is known.
auth=$work/Xauthority
cookie=$(mcookie)
: >"$auth"
xauth -q -f "$auth" add :0 . "$cookie"

# A server can still lose its display to one started at the same moment: it
# ends, or another server answers there. Only a server that answers on its
# display with this run's cookie is taken; otherwise a new one is started.
# -noreset: the server does not reset when that first client leaves, which
# would drop the connections of the clients that come right after it.
number=
for _ in 1 2 3 4 5; do
  : >"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp -auth "$auth" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  # Generous: a loaded machine only makes the wait longer.
  deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$xvfb" 2>/dev/null; do
    # The number is complete once its line end is written.
    if [ "$(wc -l <"$work/display")" -ge 1 ]; then
      number=$(tr -dc '0-9' <"$work/display")
      break
    fi
    sleep 0.05
  done
  if [ -n "$number" ]; then
    xauth -q -f "$auth" add ":$number" . "$cookie"
    if DISPLAY=:$number XAUTHORITY=$auth xdpyinfo >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null; then
      break
    fi
    echo "with-xvfb.sh: the server on :$number is not this run's; starting another" >&2
    cat "$work/xvfb.log" >&2
  fi
  number=
  stop_server
done
if [ -z "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi

status=0
DISPLAY=:$number XAUTHORITY=$auth "$@" || status=$?
exit "$status"
