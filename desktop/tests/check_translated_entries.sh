#!/bin/bash
# SPDX-License-Identifier: MIT
# check_translated_entries.sh SOURCE_DIR BUILT_DESKTOP BUILT_METAINFO
#
# The desktop entry and the AppStream metadata as the build makes them from
# their English templates and po/LANG.po: the English lines stay exactly the
# template's, every language of po/LINGUAS brings its name, comment,
# keywords and summary, each .po holds exactly the templates' texts (as
# xgettext reads them now), every one translated, and the made files pass
# the desktop's validators.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: check_translated_entries.sh SOURCE_DIR BUILT_DESKTOP BUILT_METAINFO" >&2; exit 2; }
src=$1 desktop=$2 metainfo=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

app=$(basename "$desktop")
grep -v '^[A-Za-z]*\[[^]]*\]=' "$desktop" > "$work/english.desktop"
cmp "$work/english.desktop" "$src/$app" || fail "the built entry's English lines differ from $app"

xgettext --from-code=UTF-8 --no-wrap -o "$work/fresh.pot" "$src/$app" "$src/$(basename "$metainfo")"
for language in $(cat "$src/po/LINGUAS"); do
  po=$src/po/$language.po
  [ -f "$po" ] || fail "po/LINGUAS names $language, but po/$language.po is missing"
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=" "$desktop" || fail "the entry has no $key[$language]"
  done
  for element in name summary developer_name; do
    grep -q "<$element xml:lang=\"$language\">" "$metainfo" || fail "the metadata has no $element in $language"
  done
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)
  case "$stats" in
    *untranslated*|*fuzzy*) fail "po/$language.po is not finished: $stats" ;;
  esac
  # Both ways: every text of the templates is in the .po, and the .po holds
  # no text the templates no longer have.
  msgcmp --use-untranslated "$po" "$work/fresh.pot" || fail "po/$language.po lacks texts of the templates"
  msgattrib --no-obsolete "$po" -o "$work/current.po"
  msgcmp --use-untranslated "$work/fresh.pot" "$work/current.po" 2>/dev/null ||
    fail "po/$language.po holds texts the templates no longer have"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the built entry"
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || fail "appstreamcli refuses the built metadata"
echo PASS
