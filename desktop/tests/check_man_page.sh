#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders a program's man page with every groff warning on, and checks that
# it documents each option and token that `PROGRAM --help` lists.
#   check_man_page.sh PAGE PROGRAM
set -euo pipefail
page=$1 program=$2

warnings=$(groff -man -Tascii -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi

# The rendered text, in one line with single blanks, so that wrapping does
# not matter.
text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null | tr -s ' \n' '  ')

# Each entry of --help starts a line with two blanks, its name (the options
# and tokens) ends at the next run of two blanks; an option's value is named
# in angle brackets there (--execute <commands>), in italics on the page.
failures=0
while IFS= read -r name; do
  if [[ "$text" != *"$name"* ]]; then
    echo "FAIL: the man page does not mention '$name'" >&2
    failures=$((failures + 1))
  fi
done < <("$program" --help | sed -n 's/^  \([^ ].*\)$/\1/p' | sed 's/  .*//; s/ <[^>]*>//g')

exit $((failures > 0))
