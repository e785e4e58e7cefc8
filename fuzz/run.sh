#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzz target of a libFuzzer tree for SECONDS each, PARALLEL of
# them at a time, starting from the corpus kept in fuzz/corpus/NAME. New
# inputs that reach further go to BUILD/fuzz-corpus/NAME (copy the worth-
# keeping ones into fuzz/corpus/NAME); an input that finds a fault is saved as
# BUILD/fuzz-artifacts/NAME-crash-... and its report as
# BUILD/fuzz-artifacts/NAME.log. Exits non-zero when any target found one.
#
# usage: fuzz/run.sh BUILD SECONDS [PARALLEL]
set -euo pipefail

build=${1:?libFuzzer build tree}
seconds=${2:?seconds per target}
parallel=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS="suppressions=$here/../scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local name=$1 scratch=$build/fuzz-corpus/$1
  mkdir -p "$scratch"
  if "$build/bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$scratch" "$here/corpus/$name" \
      >"$artifacts/$name.log" 2>&1; then
    echo "fuzz $name: nothing found in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$artifacts/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAULT, see $artifacts/$name.log"
    return 1
  fi
}
export -f run_one
export build seconds here artifacts

names=()
for dir in "$here"/corpus/*/; do
  name=$(basename "$dir")
  [ -x "$build/bin/fuzz_$name" ] || { echo "fuzz/run.sh: $build/bin/fuzz_$name is missing" >&2; exit 2; }
  names+=("$name")
done
printf '%s\n' "${names[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
