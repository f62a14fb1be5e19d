#!/bin/sh
# Every message marked in the source is in po/prism.pot, the template holds no message the source
# no longer has, and every translation listed in po/LINGUAS has all of them translated and none
# fuzzy, in the form msgfmt checks. After changing a message, `make po` brings the files up to date.
# Usage: catalogues_test.sh SOURCE_DIR
set -eu
source=$1
po=$source/po

work=$(mktemp -d "${TMPDIR:-/tmp}/prism-catalogues.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "catalogues test: $*" >&2; exit 1; }

sh "$po/extract.sh" "$source" "$work/source.pot"
msgcmp --use-untranslated "$po/prism.pot" "$work/source.pot" ||
  fail "po/prism.pot lacks messages of the source; run make po"
msgcmp --use-untranslated "$work/source.pot" "$po/prism.pot" ||
  fail "po/prism.pot holds messages the source no longer has; run make po"

languages=$(grep -v '^#' "$po/LINGUAS")
for file in "$po"/*.po; do
  language=$(basename "$file" .po)
  printf '%s\n' "$languages" | grep -qx "$language" || fail "po/LINGUAS does not list $language"
done
for language in $languages; do
  file=$po/$language.po
  [ -f "$file" ] || fail "po/LINGUAS lists $language, but there is no po/$language.po"
  msgcmp "$file" "$po/prism.pot" ||
    fail "po/$language.po lacks translations of messages in po/prism.pot (fuzzy ones count as lacking)"
  statistics=$(msgfmt --check --statistics -o /dev/null "$file" 2>&1) ||
    fail "msgfmt --check: $statistics"
  case $statistics in
    *fuzzy* | *untranslated*) fail "po/$language.po: $statistics" ;;
  esac
  echo "catalogues test: po/$language.po: $statistics"
done
