#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/skip-unless.sh, which the tests that run other programs start
# through: a missing tool is status 77 (skipped) with the tool and its
# package named, and with every tool there the command runs and its status
# comes back unchanged.
#   skip_unless_test.sh SKIP_UNLESS
set -uo pipefail
skip_unless=$1
failures=0

# expected status | expected output (a fixed string, or empty for none) | arguments
cases=(
  "0||sh -- true"
  "3||sh /bin/sh -- sh -c 'exit 3'"
  "77|skipped: no-such-tool-x is not installed (Debian package no-such-tool-x;|no-such-tool-x -- true"
  "77|skipped: no-such-tool-y is not installed (Debian package pkg-y;|sh no-such-tool-y=pkg-y -- true"
  "77|skipped: /no/such/file is not installed (Debian package pkg-z;|/no/such/file=pkg-z -- true"
  "2||sh"
  "2||sh --"
)
for entry in "${cases[@]}"; do
  want_status=${entry%%|*}
  rest=${entry#*|}
  want_output=${rest%%|*}
  args=${rest#*|}
  output=$(eval "\"\$skip_unless\" $args" 2>/dev/null)
  status=$?
  if [ "$status" != "$want_status" ]; then
    echo "FAIL: skip-unless.sh $args: status $status, not $want_status" >&2
    failures=$((failures + 1))
  fi
  if [ -n "$want_output" ] && [[ $output != "$want_output"* ]]; then
    echo "FAIL: skip-unless.sh $args: said '$output', not '$want_output...'" >&2
    failures=$((failures + 1))
  fi
  if [ -z "$want_output" ] && [ -n "$output" ]; then
    echo "FAIL: skip-unless.sh $args: said '$output'" >&2
    failures=$((failures + 1))
  fi
done

# A skipped command never runs.
marker=$(mktemp -u)
"$skip_unless" no-such-tool-x -- touch "$marker" >/dev/null
if [ -e "$marker" ]; then
  echo "FAIL: the command ran although a tool is missing" >&2
  rm -f "$marker"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
