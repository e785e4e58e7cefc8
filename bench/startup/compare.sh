#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of corvex beside the empty Qt window of bare_window (the floor of
# any Qt Widgets program), the same window with one line of text (the floor of
# any that shows text), a plain Qt keypad (bare_window keys) and, when it is
# installed, `xcalc -rpn`, all on one Xvfb server started for the purpose:
# map_timer gives the milliseconds from starting a program to its window
# being mapped, and its resident memory one second later.
#
# Two rounds, without and with a session bus (a private dbus-daemon, as on
# every desktop). In each, RUNS pairs (15 by default): corvex and the empty
# window one right after the other, in alternating order, so that both see
# the machine in the same state; the other programs run once per pair. Each
# pair gives the ratios corvex / empty window of the time and of the memory,
# and corvex / window with a text (run right after the pair) the same.
# Prints the medians of each program and of the ratios with their spread (the
# lowest and the highest ratio), and, last, two lines with both rounds'
# ratios: against the empty window and against the window with a text.
#
# The server is on a display that no other server holds (Xvfb picks it), is
# checked to answer before anything is timed, and is stopped at the end.
#
# usage: compare.sh MAP_TIMER CORVEX BARE_WINDOW     (RUNS=15 by default)
set -euo pipefail

timer=${1:?path to map_timer}
corvex=${2:?path to corvex}
bare=${3:?path to bare_window}
runs=${RUNS:-15}
command -v Xvfb >/dev/null || { echo "compare.sh: Xvfb is missing (package xvfb)" >&2; exit 1; }
command -v xdpyinfo >/dev/null || { echo "compare.sh: xdpyinfo is missing (package x11-utils)" >&2; exit 1; }
command -v dbus-daemon >/dev/null || { echo "compare.sh: dbus-daemon is missing (package dbus)" >&2; exit 1; }
xcalc=$(command -v xcalc || true)

work=$(mktemp -d)
xvfb=
bus=
cleanup() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
number=$(tr -dc '0-9' <"$work/display")
[ -n "$number" ] || { echo "compare.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
# The server that answers there must be ours, and up.
xdpyinfo >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null ||
  { echo "compare.sh: the X server on $DISPLAY does not answer" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run

# One round: RUNS pairs into $work/$round.{corvex,bare,xcalc}.
round() {
  local name=$1 i
  for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then
      "$timer" "$corvex" >>"$work/$name.corvex"
      "$timer" "$bare" >>"$work/$name.bare"
    else
      "$timer" "$bare" >>"$work/$name.bare"
      "$timer" "$corvex" >>"$work/$name.corvex"
    fi
    "$timer" "$bare" text >>"$work/$name.text"
    "$timer" "$bare" keys >>"$work/$name.keys"
    if [ -n "$xcalc" ]; then "$timer" "$xcalc" -rpn >>"$work/$name.xcalc" 2>/dev/null; fi
  done
  # ratios of each pair: time, memory
  paste "$work/$name.corvex" "$work/$name.bare" | awk '{ printf "%.4f %.4f\n", $1 / $3, $2 / $4 }' >"$work/$name.ratio"
  paste "$work/$name.corvex" "$work/$name.text" | awk '{ printf "%.4f %.4f\n", $1 / $3, $2 / $4 }' >"$work/$name.textratio"
}

# median of column $2 of file $1
median() { sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lowest() { sort -g -k"$2,$2" "$1" | head -1 | awk -v c="$2" '{ print $c }'; }
highest() { sort -g -k"$2,$2" "$1" | tail -1 | awk -v c="$2" '{ print $c }'; }
# "median (lowest-highest)" of the ratios in column $2
spread() { printf '%.2f (%.2f-%.2f)' "$(median "$1" "$2")" "$(lowest "$1" "$2")" "$(highest "$1" "$2")"; }

report() {
  local name=$1
  echo "$name: medians of $runs runs each"
  printf '  %-16s %10s %10s\n' program 'map (ms)' 'RSS (kB)'
  printf '  %-16s %10s %10s\n' corvex "$(median "$work/$name.corvex" 1)" "$(median "$work/$name.corvex" 2)"
  printf '  %-16s %10s %10s\n' 'empty Qt window' "$(median "$work/$name.bare" 1)" "$(median "$work/$name.bare" 2)"
  printf '  %-16s %10s %10s\n' '... with a text' "$(median "$work/$name.text" 1)" "$(median "$work/$name.text" 2)"
  printf '  %-16s %10s %10s\n' 'plain Qt keypad' "$(median "$work/$name.keys" 1)" "$(median "$work/$name.keys" 2)"
  if [ -n "$xcalc" ]; then
    printf '  %-16s %10s %10s\n' 'xcalc -rpn' "$(median "$work/$name.xcalc" 1)" "$(median "$work/$name.xcalc" 2)"
  fi
  printf '  corvex / empty window, per pair: map %s, RSS %s\n' "$(spread "$work/$name.ratio" 1)" "$(spread "$work/$name.ratio" 2)"
  printf '  corvex / window with a text, same runs: map %s, RSS %s\n' "$(spread "$work/$name.textratio" 1)" "$(spread "$work/$name.textratio" 2)"
}

(unset DBUS_SESSION_BUS_ADDRESS; round nobus)
report nobus

address=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=4 4>"$work/buspid")
bus=$(cat "$work/buspid")
(export DBUS_SESSION_BUS_ADDRESS=$address; round bus)
report bus

echo "corvex / empty Qt window, median (lowest-highest) of $runs pairs:" \
  "map $(spread "$work/nobus.ratio" 1) without a session bus, $(spread "$work/bus.ratio" 1) with one;" \
  "RSS $(spread "$work/nobus.ratio" 2) without, $(spread "$work/bus.ratio" 2) with"
echo "corvex / window with a text (goal: map at most 1.0, RSS at most 1.03), median (lowest-highest) of $runs runs:" \
  "map $(spread "$work/nobus.textratio" 1) without a session bus, $(spread "$work/bus.textratio" 1) with one;" \
  "RSS $(spread "$work/nobus.textratio" 2) without, $(spread "$work/bus.textratio" 2) with"
