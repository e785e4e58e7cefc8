#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The memory of corvex-cli reading a long input from a pipe: COUNT tokens
# (ten million by default) in lines of 100, then the same number on one line
# of its own per token, and the peak resident memory of each run (GNU time's
# "Maximum resident set size"), beside a run of three tokens. Prints the
# three figures, then, last, the largest peak against the small run's.
#
# usage: memory.sh CORVEX_CLI     (COUNT=10000000 by default)
set -euo pipefail

cli=${1:?path to corvex-cli}
count=${COUNT:-10000000}
[ -x /usr/bin/time ] || { echo "memory.sh: /usr/bin/time is missing (package time)" >&2; exit 1; }

# Peak resident memory in kB of corvex-cli reading standard input.
peak() {
  local report
  report=$( { /usr/bin/time -f '%M' "$cli" >/dev/null; } 2>&1 )
  echo "${report##*$'\n'}"
}

small=$(printf '3 enter 4 +\n' | peak)
# "1 +" pairs: 2 tokens each, the count split into lines of 100 tokens.
lines=$(awk -v n="$count" 'BEGIN { for (i = 0; i < n / 100; i++) { for (j = 0; j < 50; j++) printf "1 + "; printf "\n" } }' | peak)
single=$(awk -v n="$count" 'BEGIN { for (i = 0; i < n / 2; i++) printf "1\n+\n" }' | peak)
printf '%-36s %10s\n' input 'peak kB'
printf '%-36s %10s\n' '3 tokens' "$small"
printf '%-36s %10s\n' "$count tokens, 100 a line" "$lines"
printf '%-36s %10s\n' "$count tokens, one a line" "$single"
largest=$(( lines > single ? lines : single ))
awk -v a="$largest" -v b="$small" -v n="$count" \
  'BEGIN { printf "peak memory over %d tokens / 3 tokens: %.2f (%.1f MB against %.1f MB)\n", n, a / b, a / 1024, b / 1024 }'
