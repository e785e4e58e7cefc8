#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory of `szdd compress` as its input grows: 1 MiB, then 32 and
# 128 MiB of the benchmarks' text-like and binary-like samples (repeated),
# each measured RUNS times with GNU time's maximum resident set size. Prints
# the peaks, and last one line with the ratio of the 128 MiB peak to the
# 1 MiB one and its spread: memory that stays bounded gives about 1.
#
# usage: compress_memory.sh SZDD_TOOL SZDD_BENCH_TOOL     (RUNS=5 by default)
set -euo pipefail

szdd=${1:?path to szdd}
helper=${2:?path to szdd_bench_tool}
runs=${RUNS:-5}
[ -x /usr/bin/time ] || { echo "compress_memory.sh: /usr/bin/time is missing (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$helper" sample text "$work/text"
"$helper" sample binary "$work/binary"
head -c $((1 << 20)) "$work/text" >"$work/1MiB"
cat "$work/text" >"$work/32MiB"
cat "$work/text" "$work/binary" "$work/text" "$work/binary" >"$work/128MiB"
rm -f "$work/text" "$work/binary"

# peak_kb FILE: the peak resident set of compressing FILE, in kilobytes.
peak_kb() {
  /usr/bin/time -f %M "$szdd" compress "$1" "$work/out" 2>&1 >/dev/null | tail -n 1
}

declare -A peaks
for size in 1MiB 32MiB 128MiB; do
  peaks[$size]=
  for _ in $(seq "$runs"); do
    peaks[$size]+="$(peak_kb "$work/$size") "
  done
  echo "$size: peak resident set $(printf '%s\n' ${peaks[$size]} | sort -n | tr '\n' ' ')kB"
done

read -r -a small <<<"${peaks[1MiB]}"
read -r -a large <<<"${peaks[128MiB]}"
for i in "${!small[@]}"; do
  awk -v a="${large[$i]}" -v b="${small[$i]}" 'BEGIN { printf "%.3f\n", a / b }'
done | sort -g | awk -v runs="$runs" '
  { v[NR] = $1 }
  END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "szdd compress peak memory, 128 MiB input / 1 MiB input, median of %d runs (lowest-highest): %.2f (%.2f-%.2f)\n", runs, m, v[1], v[NR]
  }'
