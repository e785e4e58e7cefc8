#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The setup program as it ships, `corvex-install --unattended` (install
# record, registry and final sync included), beside `cp -r` and `cp -r`
# followed by `sync -f` on the destination (the fair peer: the setup program
# promises a durable installation, cp alone does not), on the same
# generated disks in one run:
#
#   small   1,000 files of 200 bytes to 8 KB
#   many    16,000 such files (the cost must grow with the count: at most
#           17 times that of small)
#   large   ten files of 20 MiB
#
# The setup program runs with DISPLAY unset and, when DISPLAY is set, also
# with it (a separate column: "install on DISPLAY").
#
# Each disk is installed from its folder into a fresh destination on the
# same filesystem. Each of RUNS rounds times one run of each of the three,
# in an order that turns round every round; removing a copy is not timed.
# Prints each round's wall-clock times, then per disk the median of the
# ratios with their spread (lowest to highest), and last the summary lines
# against the goals.
#
# usage: compare.sh CORVEX_INSTALL SAMPLE_DISK   (RUNS=10 by default;
#        TMPDIR chooses the filesystem; KINDS="small many large")
set -euo pipefail

install=${1:?path to corvex-install}
sample=${2:?path to sample_disk}
runs=${RUNS:-10}
kinds=${KINDS:-small many large}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Microseconds since the epoch, without starting a process.
now() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }

# time_one VAR COMMAND...: runs the command, its wall-clock time (µs) into VAR.
time_one() {
  local -n wall_=$1
  shift
  local start end
  start=$(now)
  "$@"
  end=$(now)
  wall_=$((end - start))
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
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%d\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

dest=$work/c
# Its progress lines (one per file) go where cp's silence goes; the check
# before the timed rounds keeps them.
errors=/dev/null
# The program runs as a user's script runs it: without a display (a server,
# a console) and, when DISPLAY names one, also from a desktop session, where
# it measures the screen for Program Manager's window.
display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
ours_run() {
  (cd "$disk" && CORVEX_DRIVES="A=$disk;C=$dest" XDG_DATA_HOME=$work/data \
    "$install" --unattended --dest 'C:\APP' 2>"$errors") ||
    { echo "compare.sh: the installation failed (run it by hand to see why)" >&2; exit 1; }
}
ours_display_run() { DISPLAY=$display ours_run; }
cp_run() { cp -r "$disk" "$dest/CP"; }
cp_sync_run() { cp -r "$disk" "$dest/CP" && sync -f "$dest/CP"; }
clean() { rm -rf "$dest/APP" "$dest/CP" "$work/data"; }

declare -A vs_cp vs_sync ours_median d_vs_cp d_vs_sync
for kind in $kinds; do
  disk=$work/disk-$kind
  "$sample" "$kind" "$disk"
  mkdir -p "$dest"
  sync

  # The installation must give the same files as cp before any timing counts.
  errors=$work/install.err
  ours_run || { cat "$errors" >&2; exit 1; }
  errors=/dev/null
  cp_run
  diff -r -x INSTALL.LOG -x APPSETUP.INF "$dest/APP" "$dest/CP" >/dev/null ||
    { echo "compare.sh: the installation differs from the copy" >&2; exit 1; }
  clean

  ratios=() sync_ratios=() ours_times=() d_ratios=() d_sync_ratios=() times_cp=() times_sync=()
  contenders="ours cp sync"
  [ -n "$display" ] && contenders="ours cp sync disp"
  printf '%-6s %5s %12s %12s %14s %8s %8s' disk round 'install µs' 'cp -r µs' 'cp+sync µs' '/cp' '/cp+sync'
  [ -n "$display" ] && printf ' %14s %8s %8s' 'on DISPLAY µs' '/cp' '/cp+sync'
  echo
  for round in $(seq "$runs"); do
    # Who goes first turns round, so that no program always meets a cold cache.
    read -ra all <<<"$contenders"
    turn=$((round % ${#all[@]}))
    order="${all[*]:turn} ${all[*]:0:turn}"
    for who in $order; do
      case $who in
        ours) time_one ours ours_run ;;
        disp) time_one ours_display ours_display_run ;;
        cp) time_one theirs cp_run ;;
        sync) time_one theirs_sync cp_sync_run ;;
      esac
      clean
      sync
    done
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    sync_ratio=$(awk -v a="$ours" -v b="$theirs_sync" 'BEGIN { printf "%.3f", a / b }')
    ratios+=("$ratio") sync_ratios+=("$sync_ratio") ours_times+=("$ours")
    times_cp+=("$theirs") times_sync+=("$theirs_sync")
    printf '%-6s %5d %12d %12d %14d %8.2f %8.2f' "$kind" "$round" "$ours" "$theirs" \
      "$theirs_sync" "$ratio" "$sync_ratio"
    if [ -n "$display" ]; then
      d_ratio=$(awk -v a="$ours_display" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
      d_sync_ratio=$(awk -v a="$ours_display" -v b="$theirs_sync" 'BEGIN { printf "%.3f", a / b }')
      d_ratios+=("$d_ratio") d_sync_ratios+=("$d_sync_ratio")
      printf ' %14d %8.2f %8.2f' "$ours_display" "$d_ratio" "$d_sync_ratio"
    fi
    echo
  done
  vs_cp[$kind]=$(median_spread "${ratios[@]}")
  vs_sync[$kind]=$(median_spread "${sync_ratios[@]}")
  ours_median[$kind]=$(median "${ours_times[@]}")
  echo "$kind: medians install $(median "${ours_times[@]}") µs, cp -r $(median "${times_cp[@]}") µs, cp -r && sync -f $(median "${times_sync[@]}") µs"
  echo "$kind: install / cp -r ${vs_cp[$kind]}; install / cp -r && sync -f ${vs_sync[$kind]}"
  if [ -n "$display" ]; then
    d_vs_cp[$kind]=$(median_spread "${d_ratios[@]}")
    d_vs_sync[$kind]=$(median_spread "${d_sync_ratios[@]}")
    echo "$kind: on DISPLAY=$display: install / cp -r ${d_vs_cp[$kind]}; install / cp -r && sync -f ${d_vs_sync[$kind]}"
  fi
  rm -rf "$disk"
done

echo
echo "corvex-install --unattended, median of $runs rounds (lowest-highest):"
[ -n "${vs_cp[small]:-}" ] &&
  echo "  1,000 small files: ${vs_sync[small]} x cp -r && sync -f (goal 1.1), ${vs_cp[small]} x cp -r (goal 1.5)"
[ -n "${d_vs_cp[small]:-}" ] &&
  echo "  1,000 small files on DISPLAY=$display: ${d_vs_sync[small]} x cp -r && sync -f, ${d_vs_cp[small]} x cp -r"
[ -n "${vs_cp[large]:-}" ] &&
  echo "  ten 20 MiB files: ${vs_sync[large]} x cp -r && sync -f (goal 1.2), ${vs_cp[large]} x cp -r"
[ -n "${ours_median[many]:-}" ] && [ -n "${ours_median[small]:-}" ] &&
  echo "  16,000 small files: $(awk -v a="${ours_median[many]}" -v b="${ours_median[small]}" 'BEGIN { printf "%.1f", a / b }') x 1,000 (goal at most 17); ${vs_sync[many]} x cp -r && sync -f"
exit 0
