#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SZDD expansion by the shipped `szdd expand` beside its floor and its peers,
# for text-like and binary-like data of 20 MB and 320 MB (10^6 bytes), in
# interleaved rounds (the order of the two timed into a file alternates):
#   to a file  `szdd expand PACKED OUT` into a new file (the last round's
#              removed first, untimed), as the installer expands a file
#   cat        `cat PLAIN > OUT2`: writing the same bytes into a new file on
#              the same filesystem, the floor of putting the output anywhere
#   szdd       `szdd expand PACKED -` to /dev/null       (20 MB only)
#   7zz        `7zz e -so PACKED` to /dev/null            (20 MB only)
#   libmspack  libmspack's SZDD decompressor to /dev/null (20 MB only)
# All read their input from the page cache, and the files are written in
# $TMPDIR (/tmp by default). Prints each kind's medians in MB/s with their
# ratios as "median (lowest-highest)" over the rounds, then the in-memory
# decoding rate of the library call szdd makes (ExpandOrCopy on a memory
# source into a sink that drops the bytes, szdd_bench ExpandInMemory, in GB/s
# of expanded data), and last one line with the ratios of the goals.
#
# usage: compare.sh SZDD_TOOL SZDD_BENCH_TOOL SZDD_BENCH
#        (RUNS=11 rounds at 20 MB and LARGE_RUNS=5 at 320 MB by default)
set -euo pipefail

szdd=${1:?path to szdd}
helper=${2:?path to szdd_bench_tool}
bench=${3:?path to szdd_bench}
runs=${RUNS:-11}
large_runs=${LARGE_RUNS:-5}
command -v 7zz >/dev/null || { echo "compare.sh: 7zz is missing (package 7zip)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ns "$@": wall time of running the command with its output dropped, in ns.
ns() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

# ns_into FILE "$@": the same with the output written into the new FILE.
ns_into() {
  local file=$1 start end
  shift
  start=$(date +%s%N)
  "$@" >"$file"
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
  local size=$1
  shift
  local v
  for v in "$@"; do awk -v b="$size" -v ns="$v" 'BEGIN { printf "%.1f\n", b / 1e6 / (ns / 1e9) }'; done
}

declare -A goal
for size in 20000000 320000000; do
  label="$((size / 1000000)) MB"
  rounds=$runs
  [ "$size" -gt 100000000 ] && rounds=$large_runs
  for kind in text binary; do
    plain=$work/$kind.dat
    packed=$work/$kind.da_
    out=$work/$kind.out
    copy=$work/$kind.cat
    "$helper" sample "$kind" "$plain" "$size"
    "$szdd" compress "$plain" "$packed"
    packed_size=$(stat -c %s "$packed")

    # All must agree with the original before any timing counts.
    "$szdd" expand "$packed" "$out"
    cmp -s "$out" "$plain" || { echo "szdd output differs" >&2; exit 1; }
    small=$([ "$size" -lt 100000000 ] && echo 1 || echo 0)
    if [ "$small" = 1 ]; then
      7zz e -so "$packed" 2>/dev/null | cmp -s - "$plain" || { echo "7zz output differs" >&2; exit 1; }
      "$helper" mspack "$packed" "$work/mspack.out"
      cmp -s "$work/mspack.out" "$plain" || { echo "libmspack output differs" >&2; exit 1; }
      rm -f "$work/mspack.out"
    fi

    ours=() seven=() mspack=() tofile=() cat=()
    for round in $(seq "$rounds"); do
      rm -f "$out" "$copy"
      if [ $((round % 2)) -eq 1 ]; then
        tofile+=("$(ns "$szdd" expand "$packed" "$out")")
        cat+=("$(ns_into "$copy" cat "$plain")")
      else
        cat+=("$(ns_into "$copy" cat "$plain")")
        tofile+=("$(ns "$szdd" expand "$packed" "$out")")
      fi
      if [ "$small" = 1 ]; then
        ours+=("$(ns "$szdd" expand "$packed" -)")
        seven+=("$(ns sh -c '7zz e -so "$1" 2>/dev/null' sh "$packed")")
        mspack+=("$(ns "$helper" mspack "$packed" /dev/null)")
      fi
    done

    echo "$label $kind: SZDD ratio $(awk -v a="$size" -v b="$packed_size" 'BEGIN { printf "%.2f:1", a / b }'), MB/s median (lowest-highest) of $rounds rounds:"
    echo "  szdd into a file $(FMT=%.0f median_spread $(mbps "$size" "${tofile[@]}")), cat into a file $(FMT=%.0f median_spread $(mbps "$size" "${cat[@]}"))"
    if [ "$small" = 1 ]; then
      echo "  to /dev/null: szdd $(FMT=%.0f median_spread $(mbps "$size" "${ours[@]}")), 7zz $(FMT=%.0f median_spread $(mbps "$size" "${seven[@]}")), libmspack $(FMT=%.0f median_spread $(mbps "$size" "${mspack[@]}"))"
      echo "  szdd times faster than 7zz $(median_spread $(ratios seven ours)), than libmspack $(median_spread $(ratios mspack ours))"
    fi
    goal[$label $kind]=$(median_spread $(ratios tofile cat))
    echo "  szdd into a file / cat into a file: ${goal[$label $kind]}"
    rm -f "$out" "$copy" "$plain" "$packed"
  done
done

# The in-memory rate: every repetition's bytes per second, in GB/s.
declare -A memory
"$bench" --benchmark_filter='^ExpandInMemory/' --benchmark_repetitions="$runs" \
  --benchmark_format=csv 2>/dev/null >"$work/memory.csv"
for kind in text binary; do
  memory[$kind]=$(FMT=%.2f median_spread $(awk -F, -v name="\"ExpandInMemory/$kind\"" \
    '$1 == name { printf "%.4f\n", $6 / 1e9 }' "$work/memory.csv"))
done
echo "in memory (ExpandOrCopy, $runs repetitions of 32 MiB), GB/s median (lowest-highest): text ${memory[text]}, binary ${memory[binary]}"

echo "szdd expand into a file / cat into a file, median (lowest-highest):" \
  "20 MB text ${goal[20 MB text]}, binary ${goal[20 MB binary]};" \
  "320 MB text ${goal[320 MB text]}, binary ${goal[320 MB binary]} (goal at most 1.5);" \
  "in memory GB/s text ${memory[text]}, binary ${memory[binary]} (goal at least 1.5)"
