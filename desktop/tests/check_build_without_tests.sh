#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures the project with BUILD_TESTING=OFF and GoogleTest out of reach,
# and checks that building everything compiles and links nothing of it.
#   check_build_without_tests.sh SOURCE_DIR WORK_DIR GENERATOR [CMAKE_ARG...]
set -euo pipefail
source_dir=$1 work=$2 generator=$3
shift 3

rm -rf "$work"
if ! cmake -S "$source_dir" -B "$work" -G "$generator" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$@" >"$work.log" 2>&1; then
  cat "$work.log" >&2
  echo "FAIL: the project does not configure without GoogleTest" >&2
  exit 1
fi
if [ -f "$work/build.ninja" ]; then
  commands=$(ninja -C "$work" -t commands all)
else
  commands=$(make -C "$work" -n all 2>&1)
fi
if grep -i 'gtest\|gmock' <<<"$commands" >&2; then
  echo "FAIL: building everything without the tests still uses GoogleTest (above)" >&2
  exit 1
fi
rm -rf "$work" "$work.log"
