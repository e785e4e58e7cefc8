#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process SZDD expansion of 32 MiB of text-like and of binary-like data,
# in interleaved rounds, each round timing once:
#   szdd      `szdd expand` to /dev/null
#   7zz       `7zz e -so` to /dev/null
#   libmspack libmspack's SZDD decompressor to /dev/null
#   to file   `szdd expand` into a new file (the last round's removed first)
#   cat       `cat` of that expanded file to /dev/null, the floor of handing
#             the output on
# All read the same compressed file, from the page cache. Prints each kind's
# medians in MB/s (10^6 bytes of expanded data per second) and its ratios as
# "median (lowest-highest)" over the rounds, and last one line with the ratio
# of the goal: szdd expanding into a file against cat of the output.
#
# usage: compare.sh SZDD_TOOL SZDD_BENCH_TOOL     (RUNS=11 rounds by default)
set -euo pipefail

szdd=${1:?path to szdd}
helper=${2:?path to szdd_bench_tool}
runs=${RUNS:-11}
command -v 7zz >/dev/null || { echo "compare.sh: 7zz is missing (package 7zip)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ns "$@": wall time of running the command, in nanoseconds.
ns() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

# median_spread VALUE...: "median (lowest-highest)"
median_spread() {
  printf '%s\n' "$@" | sort -g | awk -v fmt="${FMT:-%.2f}" '
    { v[NR] = $1 }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf fmt " (" fmt "-" fmt ")", m, v[1], v[NR]
    }'
}

# ratios A B: the per-round ratios A[i] / B[i] of two arrays named A and B.
ratios() {
  local -n a=$1 b=$2
  local i
  for i in "${!a[@]}"; do
    awk -v x="${a[$i]}" -v y="${b[$i]}" 'BEGIN { printf "%.4f\n", x / y }'
  done
}

mbps() {
  local size=$1; shift
  local v
  for v in "$@"; do awk -v b="$size" -v ns="$v" 'BEGIN { printf "%.1f\n", b / 1e6 / (ns / 1e9) }'; done
}

declare -A goal
for kind in text binary; do
  plain=$work/$kind.dat
  packed=$work/$kind.da_
  out=$work/$kind.out
  "$helper" sample "$kind" "$plain"
  "$szdd" compress "$plain" "$packed"
  size=$(stat -c %s "$plain")
  packed_size=$(stat -c %s "$packed")

  # All must agree with the original before any timing counts.
  "$szdd" expand "$packed" - | cmp -s - "$plain" || { echo "szdd output differs" >&2; exit 1; }
  7zz e -so "$packed" 2>/dev/null | cmp -s - "$plain" || { echo "7zz output differs" >&2; exit 1; }
  "$helper" mspack "$packed" "$work/mspack.out"
  cmp -s "$work/mspack.out" "$plain" || { echo "libmspack output differs" >&2; exit 1; }
  rm -f "$work/mspack.out" "$plain"
  "$szdd" expand "$packed" "$out"

  ours=() seven=() mspack=() tofile=() cat=()
  for round in $(seq "$runs"); do
    ours+=("$(ns "$szdd" expand "$packed" -)")
    seven+=("$(ns sh -c '7zz e -so "$1" 2>/dev/null' sh "$packed")")
    mspack+=("$(ns "$helper" mspack "$packed" /dev/null)")
    rm -f "$out"
    tofile+=("$(ns "$szdd" expand "$packed" "$out")")
    cat+=("$(ns cat "$out")")
  done

  echo "$kind: SZDD ratio $(awk -v a="$size" -v b="$packed_size" 'BEGIN { printf "%.2f:1", a / b }'), MB/s median (lowest-highest) of $runs rounds:"
  echo "  szdd $(FMT=%.0f median_spread $(mbps "$size" "${ours[@]}"))," \
    "7zz $(FMT=%.0f median_spread $(mbps "$size" "${seven[@]}")), libmspack $(FMT=%.0f median_spread $(mbps "$size" "${mspack[@]}"))," \
    "szdd to a file $(FMT=%.0f median_spread $(mbps "$size" "${tofile[@]}")), cat of the output $(FMT=%.0f median_spread $(mbps "$size" "${cat[@]}"))"
  echo "  times faster than 7zz $(median_spread $(ratios seven ours)), than libmspack $(median_spread $(ratios mspack ours))"
  goal[$kind]=$(median_spread $(ratios tofile cat))
  rm -f "$out"
done
echo "szdd expanding 32 MiB into a file / cat of the output to /dev/null, median of $runs rounds (lowest-highest): text ${goal[text]}, binary ${goal[binary]} (goal 2)"
