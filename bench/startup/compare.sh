#!/usr/bin/env bash
# Start-up of corvex beside `xcalc -rpn`, under one Xvfb server started for
# the purpose: for each program, RUNS runs (9 by default, alternating the two
# programs) of map_timer, which gives the milliseconds from starting the
# program to its window being mapped and the resident memory one second
# later. Prints the medians and the ratios xcalc / corvex (above 1: corvex
# maps sooner, or uses less memory).
#
# BARE_WINDOW, when given, is run as well: an empty Qt window, the floor
# that any Qt Widgets program starts from.
#
# usage: compare.sh MAP_TIMER CORVEX [BARE_WINDOW]     (RUNS=9 by default)
set -euo pipefail

timer=${1:?path to map_timer}
corvex=${2:?path to corvex}
bare=${3:-}
runs=${RUNS:-9}
command -v xcalc >/dev/null || { echo "compare.sh: xcalc is missing (package x11-apps)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "compare.sh: Xvfb is missing (package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
Xvfb :97 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=:97
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run

for i in $(seq "$runs"); do
  "$timer" "$corvex" >>"$work/corvex"
  "$timer" xcalc -rpn >>"$work/xcalc" 2>/dev/null
  if [ -n "$bare" ]; then "$timer" "$bare" >>"$work/bare"; fi
done

# median of column $2 of file $1
median() { sort -n -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cm=$(median "$work/corvex" 1); cr=$(median "$work/corvex" 2)
xm=$(median "$work/xcalc" 1); xr=$(median "$work/xcalc" 2)
printf '%-10s %14s %14s\n' program 'map (ms)' 'RSS (kB)'
printf '%-10s %14s %14s\n' corvex "$cm" "$cr"
printf '%-10s %14s %14s\n' 'xcalc -rpn' "$xm" "$xr"
if [ -n "$bare" ]; then
  printf '%-10s %14s %14s\n' 'bare Qt' "$(median "$work/bare" 1)" "$(median "$work/bare" 2)"
fi
awk -v a="$cm" -v b="$xm" -v c="$cr" -v d="$xr" \
  'BEGIN { printf "%-10s %14.2f %14.2f\n", "xcalc/corvex", b / a, d / c }'
echo "($runs runs each, medians)"
