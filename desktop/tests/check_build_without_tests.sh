#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a packager's configurations need and build:
# - BUILD_TESTING=OFF with GoogleTest and Google Benchmark out of reach
#   configures, and building everything compiles and links neither of them;
# - the default target leaves the distribution disk out (`make dist`);
# - with the tests but without Google Benchmark, the benchmarks are left out
#   with a note instead of failing the configuration.
#   check_build_without_tests.sh SOURCE_DIR WORK_DIR GENERATOR [CMAKE_ARG...]
set -euo pipefail
source_dir=$1 work=$2 generator=$3
shift 3
# Ninja lists a tree's commands without building any of it; make -n stops at
# the first file a build step would make, such as Qt's generated sources.
if command -v ninja >/dev/null; then
  generator=Ninja
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The commands that building the default target runs in the tree $1.
all_commands() {
  if [ -f "$1/build.ninja" ]; then
    ninja -C "$1" -t commands all
  else
    make -C "$1" -n -k all 2>&1 || true
  fi
}

rm -rf "$work" "$work-bench"
if ! cmake -S "$source_dir" -B "$work" -G "$generator" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "$@" >"$work.log" 2>&1; then
  cat "$work.log" >&2
  fail "the project does not configure without GoogleTest and Google Benchmark"
fi
commands=$(all_commands "$work")
if grep -i 'gtest\|gmock\|libbenchmark\|benchmark::' <<<"$commands" >&2; then
  fail "building everything without the tests still uses GoogleTest or Google Benchmark (above)"
fi
grep -q 'corvex-cli' <<<"$commands" || fail "the default target does not build the programs"
if grep 'make_disk.sh' <<<"$commands" >&2; then
  fail "the default target builds the distribution disk (above)"
fi

if ! cmake -S "$source_dir" -B "$work-bench" -G "$generator" \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON "$@" >"$work-bench.log" 2>&1; then
  cat "$work-bench.log" >&2
  fail "the project with its tests does not configure without Google Benchmark"
fi
grep -q 'Google Benchmark not found.*the benchmarks are left out' "$work-bench.log" ||
  fail "configuring without Google Benchmark does not say that the benchmarks are left out"
if all_commands "$work-bench" | grep -i 'libbenchmark\|benchmark::' >&2; then
  fail "the benchmarks are built without Google Benchmark (above)"
fi
rm -rf "$work" "$work.log" "$work-bench" "$work-bench.log"
