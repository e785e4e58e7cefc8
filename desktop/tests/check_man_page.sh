#!/usr/bin/env bash
# Renders the man page of corvex-cli with every groff warning on, and checks
# that it documents each option and token that `corvex-cli --help` lists.
#   check_man_page.sh PAGE CORVEX_CLI
set -euo pipefail
page=$1 cli=$2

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
# and tokens) ends at the next run of two blanks.
failures=0
while IFS= read -r name; do
  if [[ "$text" != *"$name"* ]]; then
    echo "FAIL: the man page does not mention '$name'" >&2
    failures=$((failures + 1))
  fi
done < <("$cli" --help | sed -n 's/^  \([^ ].*\)$/\1/p' | sed 's/  .*//')

exit $((failures > 0))
