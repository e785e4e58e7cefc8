#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine builds and tests on its own, without Qt: a tree configured with
# CORVEX_DIRS=calc/engine where Qt cannot be found builds the engine with
# what it links, and its tests pass; no command of the build names Qt.
#   check_engine_without_qt.sh SOURCE_DIR WORK_DIR GENERATOR [CMAKE_ARG...]
set -euo pipefail
source_dir=$1 work=$2 generator=$3
shift 3
# Ninja lists a tree's commands without building any of it; make -n stops at
# the first file a build step would make (and more so inside another make's
# jobs, as in a package build).
if command -v ninja >/dev/null; then
  generator=Ninja
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
if ! cmake -S "$source_dir" -B "$work" -G "$generator" -DCORVEX_DIRS=calc/engine \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCORVEX_BENCHMARKS=OFF "$@" >"$work.log" 2>&1; then
  cat "$work.log" >&2
  fail "CORVEX_DIRS=calc/engine does not configure without Qt"
fi
if [ -f "$work/build.ninja" ]; then
  commands=$(ninja -C "$work" -t commands all)
else
  commands=$(make -C "$work" -n -k all 2>&1 || true)
fi
if grep -i 'qt6\|libQt' <<<"$commands" >&2; then
  fail "the engine's build uses Qt (above)"
fi
grep -q 'engine_test' <<<"$commands" || fail "the engine's tests are not built"
cmake --build "$work" -j 2 >>"$work.log" 2>&1 || { cat "$work.log" >&2; fail "the engine does not build without Qt"; }
ctest --test-dir "$work" --output-on-failure >>"$work.log" 2>&1 || { cat "$work.log" >&2; fail "the engine's tests fail"; }
grep -q 'engine_test .*Passed' "$work.log" || { cat "$work.log" >&2; fail "engine_test did not run"; }
rm -rf "$work" "$work.log"
