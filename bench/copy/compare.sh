#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The copy engine beside `cp -r`, whole process, on the same trees in one run:
# 1,000 small files (200 bytes to 8 KB) and ten files of 20 MiB, each copied
# from a distribution directory into a fresh destination on the same
# filesystem. Each of RUNS rounds times one copy of each program, in turns
# (who goes first alternates); removing a copy is not timed. Prints each
# round's wall-clock and processor times (the latter varies less on a busy
# machine), then per tree the median of the ratios (copy engine / cp) with
# their spread (lowest to highest), and last one line with the wall-clock
# ratios of both trees.
#
# usage: compare.sh COPY_TOOL     (RUNS=10 by default; TMPDIR chooses the filesystem)
set -euo pipefail

tool=${1:?path to copy_tool}
runs=${RUNS:-10}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Microseconds since the epoch, without starting a process.
now() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# time_one WALL CPU COMMAND...: runs the command; its wall-clock time and its
# processor time (user and system, milliseconds) into the variables named.
time_one() {
  local -n wall_=$1 cpu_=$2
  shift 2
  local start end TIMEFORMAT='%3U %3S'
  start=$(now)
  { time "$@" 2>&4; } 4>&2 2>"$work/time"
  end=$(now)
  wall_=$((end - start))
  cpu_=$(awk '{ printf "%.0f", ($1 + $2) * 1000 }' "$work/time")
}

# median_spread RATIO...: "median (lowest-highest)"
median_spread() {
  printf '%s\n' "$@" | sort -g | awk '
    { v[NR] = $1 }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.2f (%.2f-%.2f)", m, v[1], v[NR]
    }'
}

declare -A summary
for kind in small large; do
  tree=$work/$kind
  "$tool" sample "$kind" "$tree"
  dest=$work/dest/APP
  mkdir -p "$work/dest"

  # Both must give the same tree before any timing counts.
  "$tool" "$tree/setup.inf" "$tree/disk" "$dest"
  cp -r "$tree/disk" "$work/dest/CP"
  diff -r "$dest" "$work/dest/CP" >/dev/null || { echo "compare.sh: the copies differ" >&2; exit 1; }
  rm -rf "$dest" "$work/dest/CP"

  ratios=()
  cpu_ratios=()
  printf '%-6s %5s %12s %12s %7s %12s %12s %7s\n' tree round 'engine µs' 'cp -r µs' ratio \
    'engine cpu' 'cp cpu' ratio
  for round in $(seq "$runs"); do
    if ((round % 2)); then
      time_one ours ours_cpu "$tool" "$tree/setup.inf" "$tree/disk" "$dest"; rm -rf "$dest"
      time_one theirs theirs_cpu cp -r "$tree/disk" "$dest"; rm -rf "$dest"
    else
      time_one theirs theirs_cpu cp -r "$tree/disk" "$dest"; rm -rf "$dest"
      time_one ours ours_cpu "$tool" "$tree/setup.inf" "$tree/disk" "$dest"; rm -rf "$dest"
    fi
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    cpu_ratio=$(awk -v a="$ours_cpu" -v b="$theirs_cpu" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 1) }')
    ratios+=("$ratio")
    cpu_ratios+=("$cpu_ratio")
    printf '%-6s %5d %12d %12d %7.2f %9d ms %9d ms %7.2f\n' "$kind" "$round" "$ours" "$theirs" \
      "$ratio" "$ours_cpu" "$theirs_cpu" "$cpu_ratio"
  done
  summary[$kind]=$(median_spread "${ratios[@]}")
  echo "$kind: copy engine / cp -r, median of $runs: ${summary[$kind]};" \
    "processor time $(median_spread "${cpu_ratios[@]}")"
  rm -rf "$tree"
done
echo "copy engine / cp -r, median of $runs runs (lowest-highest): 1,000 small files ${summary[small]} (goal 1.2), ten 20 MiB files ${summary[large]} (goal 1.1)"
