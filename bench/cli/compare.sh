#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One short call of corvex-cli beside the same sum in dc: `corvex-cli 3 enter
# 4 +` against `dc -e '3 4 + p'`, both started without a shell (hyperfine
# -N). ROUNDS rounds (15 by default) of RUNS runs of each (200), the two
# programs' order swapped every round so that a change of the machine's load
# falls on both. Prints each program's median wall time and mean processor
# time (user and system; the medians of the rounds' figures), the ratio of
# the processor times, then, last, the ratio of the wall times corvex-cli /
# dc: the median of the rounds' ratios with their quartiles.
#
# On a machine busy with other work, most of a call's wall time is spent
# waiting for a processor, which hides the programs' own difference;
# REALTIME=1 runs the rounds at a real-time priority (chrt -f 1, which needs
# root or CAP_SYS_NICE), where both programs run as soon as they are started.
#
# usage: compare.sh CORVEX_CLI     (ROUNDS=15 RUNS=200 REALTIME=0 by default)
set -euo pipefail

cli=${1:?path to corvex-cli}
rounds=${ROUNDS:-15}
runs=${RUNS:-200}
for tool in hyperfine dc; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (package $tool)" >&2; exit 1; }
done

priority=()
if [ "${REALTIME:-0}" = 1 ]; then
  priority=(chrt -f 1)
  "${priority[@]}" true || { echo "compare.sh: cannot run at a real-time priority" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours="$cli 3 enter 4 +"
peer="dc -e '3 4 + p'"
[ "$($cli 3 enter 4 +)" = 7.0000 ] || { echo "compare.sh: $cli does not add" >&2; exit 1; }

# The median wall time (column 4) of `command` in hyperfine's CSV file, in ms.
median_of() { awk -F, -v c="$2" '$1 == c { printf "%.6f\n", $4 * 1000 }' "$1"; }
# Its mean processor time, user (column 5) and system (6), in ms.
cpu_of() { awk -F, -v c="$2" '$1 == c { printf "%.6f\n", ($5 + $6) * 1000 }' "$1"; }

for r in $(seq "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then order=("$ours" "$peer"); else order=("$peer" "$ours"); fi
  "${priority[@]}" hyperfine -N --style none --warmup 20 --runs "$runs" \
    --export-csv "$work/round.csv" "${order[@]}" >/dev/null
  a=$(median_of "$work/round.csv" "$ours"); b=$(median_of "$work/round.csv" "$peer")
  c=$(cpu_of "$work/round.csv" "$ours"); d=$(cpu_of "$work/round.csv" "$peer")
  echo "$a" >>"$work/ours"; echo "$b" >>"$work/peer"
  echo "$c" >>"$work/ours_cpu"; echo "$d" >>"$work/peer_cpu"
  awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio"
  awk -v a="$c" -v b="$d" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio_cpu"
done

# The value at fraction $2 (0.5 the median) of the numbers in file $1.
quantile() { sort -g "$1" | awk -v q="$2" '{ v[NR] = $1 } END { i = q * (NR - 1) + 1; f = int(i); print (f < NR) ? v[f] + (i - f) * (v[f + 1] - v[f]) : v[f] }'; }

printf '%-28s %10s %10s\n' command 'wall ms' 'cpu ms'
printf '%-28s %10.3f %10.3f\n' "corvex-cli 3 enter 4 +" "$(quantile "$work/ours" 0.5)" \
  "$(quantile "$work/ours_cpu" 0.5)"
printf '%-28s %10.3f %10.3f\n' "dc -e '3 4 + p'" "$(quantile "$work/peer" 0.5)" \
  "$(quantile "$work/peer_cpu" 0.5)"
printf 'processor time corvex-cli / dc: %.2f (quartiles %.2f to %.2f)\n' \
  "$(quantile "$work/ratio_cpu" 0.5)" "$(quantile "$work/ratio_cpu" 0.25)" \
  "$(quantile "$work/ratio_cpu" 0.75)"
printf 'corvex-cli / dc: %.2f (quartiles %.2f to %.2f over %d rounds of %d runs%s; goal 1.3)\n' \
  "$(quantile "$work/ratio" 0.5)" "$(quantile "$work/ratio" 0.25)" \
  "$(quantile "$work/ratio" 0.75)" "$rounds" "$runs" "${priority:+, real-time priority}"
