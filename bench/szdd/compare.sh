#!/usr/bin/env bash
# Whole-process SZDD expansion of 32 MiB of text-like and of binary-like data:
# our `szdd expand` beside `7zz e -so` and libmspack's SZDD decompressor, all
# reading the same compressed file and writing to /dev/null. Prints MB/s
# (10^6 bytes of expanded data per second, best of RUNS runs) and the ratios.
#
# usage: compare.sh SZDD_TOOL SZDD_BENCH_TOOL     (RUNS=5 by default)
set -euo pipefail

szdd=${1:?path to szdd}
helper=${2:?path to szdd_bench_tool}
runs=${RUNS:-5}
command -v 7zz >/dev/null || { echo "compare.sh: 7zz is missing (package 7zip)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s%N; }

# best TIME in nanoseconds of running "$@" $runs times
best() {
  local best_ns= start end ns
  for _ in $(seq "$runs"); do
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    ns=$((end - start))
    if [ -z "$best_ns" ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
  done
  echo "$best_ns"
}

mbps() { awk -v b="$1" -v ns="$2" 'BEGIN { printf "%.0f", b / 1e6 / (ns / 1e9) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b / a }'; }

printf '%-8s %10s %10s %10s %10s %12s %12s\n' data ratio szdd 7zz libmspack 'szdd/7zz' 'szdd/mspack'
for kind in text binary; do
  plain=$work/$kind.dat
  packed=$work/$kind.da_
  "$helper" sample "$kind" "$plain"
  "$szdd" compress "$plain" "$packed"
  size=$(stat -c %s "$plain")
  packed_size=$(stat -c %s "$packed")

  # All three must agree with the original before any timing counts.
  "$szdd" expand "$packed" - | cmp -s - "$plain" || { echo "szdd output differs" >&2; exit 1; }
  7zz e -so "$packed" 2>/dev/null | cmp -s - "$plain" || { echo "7zz output differs" >&2; exit 1; }
  "$helper" mspack "$packed" "$work/mspack.out"
  cmp -s "$work/mspack.out" "$plain" || { echo "libmspack output differs" >&2; exit 1; }
  rm -f "$work/mspack.out"

  ours=$(best "$szdd" expand "$packed" -)
  seven=$(best sh -c '7zz e -so "$1" 2>/dev/null' sh "$packed")
  mspack=$(best "$helper" mspack "$packed" /dev/null)
  printf '%-8s %10s %10s %10s %10s %12s %12s\n' "$kind" "$(awk -v a="$size" -v b="$packed_size" 'BEGIN { printf "%.2f:1", a / b }')" \
    "$(mbps "$size" "$ours")" "$(mbps "$size" "$seven")" "$(mbps "$size" "$mspack")" \
    "$(ratio "$ours" "$seven")" "$(ratio "$ours" "$mspack")"
done
echo "(MB/s of expanded data, best of $runs whole-process runs; the ratios are how many times faster szdd is)"
