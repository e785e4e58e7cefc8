#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project names its licence in its first lines, so
# a packager (and a file copied out of the tree) can tell it is MIT.
set -euo pipefail
root=${1:?usage: licence_headers_test.sh SOURCE_DIR}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  # Outside git (an unpacked source tree, a package build): every file but
  # those of build trees, wherever they are (build/, obj-*/ of a package
  # build), which CMake writes.
  prune=(-path ./.git -prune)
  while IFS= read -r tree; do
    [ -n "$tree" ] && prune+=(-o -path "$tree" -prune)
  done < <(find . -name CMakeCache.txt -printf '%h\n')
  files=$(find . "${prune[@]}" -o -type f -print | sed 's|^\./||')
fi
missing=0
while IFS= read -r f; do
  case "$f" in
    *.cpp|*.h|*.xpm|CMakeLists.txt|*/CMakeLists.txt|*.cmake|*.sh|*.py|Makefile|.ci/run) ;;
    *) continue ;;
  esac
  [ -f "$f" ] || continue
  if ! head -n 3 "$f" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX-License-Identifier in the first lines of $f" >&2
    missing=1
  fi
done <<< "$files"
exit $missing
