#!/bin/sh
# The zip as a teacher unpacks it: in no folder do two files share a name but for the extension
# (Explorer hides extensions by default and would show two alike), the window program lies at the
# top and the console program in console\, each with its glyph data and catalogues beside it, and
# the read-me names every key.
# Usage: zip_test.sh ZIP
set -u
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
unzip -q "$zip" -d "$work" || { echo "FAIL: $zip does not unpack"; exit 1; }
top=$(find "$work" -mindepth 1 -maxdepth 1)
[ "$(echo "$top" | wc -l)" = 1 ] || fail "the zip has not one folder at its top: $top"

alike=$(cd "$top" && find . -type f | sed 's/\.[^./]*$//' | sort | uniq -d)
[ -z "$alike" ] || fail "files that Explorer shows alike: $alike"
for file in prism.exe prism-glyphs.bin locale/ja/LC_MESSAGES/prism.mo \
    console/prism.exe console/prism-glyphs.bin console/locale/ja/LC_MESSAGES/prism.mo; do
  [ -f "$top/$file" ] || fail "the zip has no $file"
done

# A line for each key (↑ in the Japanese part, Up in the English one).
for key in F1 Enter Backspace Esc ↑ Up F5 F11 Alt+Enter F12; do
  grep -q "^  \([^ ]* / \)\{0,1\}$key " "$top/README.txt" ||
    fail "README.txt does not list the key $key"
done
[ "$status" = 0 ] && echo "the zip test passed"
exit "$status"
