#!/bin/sh
# Installs the build into a fresh prefix and checks that what a desktop needs is there and valid:
# the program, its desktop entry, its icon, its software-centre listing, its manuals in English and
# Japanese, the glyph data with its notices, and the message catalogue, which the program finds;
# and the modules, where the installed program finds them.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION APP_ID [MODULE_DIR]
set -eu
cmake=$1 build=$2 version=$3 id=$4 modules=${5:-}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/prism-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/prism
entry=$prefix/share/applications/$id.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
listing=$prefix/share/metainfo/$id.metainfo.xml
manual=$prefix/share/man/man1/prism.1
manual_ja=$prefix/share/man/ja/man1/prism.1
glyphs=$prefix/share/prism/prism-glyphs.bin
licence=$prefix/share/doc/prism/LICENSE
notices=$prefix/share/doc/prism/THIRD-PARTY
catalogue=$prefix/share/locale/ja/LC_MESSAGES/prism.mo
for file in "$program" "$entry" "$icon" "$listing" "$manual" "$manual_ja" "$glyphs" "$licence" \
  "$notices" "$catalogue"; do
  [ -f "$file" ] || fail "missing ${file#"$prefix"/}"
done
[ -x "$program" ] || fail "bin/prism is not executable"
[ "$("$program" --version)" = "prism $version" ] || fail "bin/prism --version does not say $version"
said=$(env -u LC_ALL -u LANGUAGE LANG=ja_JP.UTF-8 "$program" --bogus 2>&1) && fail "bin/prism --bogus succeeded"
case $said in
  *不明なオプション*) ;;
  *) fail "bin/prism does not find its Japanese messages: $said" ;;
esac

# The validator's hints (such as two main categories) are advice; errors and warnings are not.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
if printf '%s\n' "$report" | grep -E 'error:|warning:' >/dev/null; then
  fail "desktop-file-validate: $report"
fi
# The entry must name what was installed: the desktop finds the icon and the program by these
# names, and matches the window to its entry by the WM_CLASS, which is the executable's name.
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Exec)" = prism ] || fail "Exec= is not the installed program"
[ "$(key Icon)" = "$id" ] || fail "Icon= is not the installed icon"
[ "$(key StartupWMClass)" = prism ] || fail "StartupWMClass= is not the program's WM_CLASS"

# The listing as a software centre reads it, offline: valid, and launching the installed entry.
report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli: $report"

for page in "$manual" "$manual_ja"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l ${page#"$prefix"/}: $warnings"
  grep -F "prism $version" "$page" >/dev/null ||
    fail "${page#"$prefix"/} does not carry the version $version"
done

xmllint --noout "$icon" || fail "the icon is not well-formed XML"
cmp -s "$glyphs" "$build/prism-glyphs.bin" || fail "share/prism/prism-glyphs.bin is not the build's"

if [ -n "$modules" ]; then
  for module in prism-font.so prism-window.so; do
    [ -f "$prefix/$modules/$module" ] || fail "missing $modules/$module"
  done
  # The installed program finds its glyph data and its modules from where it is: a screenshot
  # drawn from the glyph data and one drawn by FreeType through the font module are the same.
  loaded=$(printf '45\n' | LD_DEBUG=files "$program" --headless --screenshot "$prefix/data.png" 2>&1) ||
    fail "the installed program cannot write a screenshot"
  case $loaded in *prism-font.so*) fail "the installed program did not find its glyph data" ;; esac
  printf '45\n' | "$program" --headless --font /usr/share/fonts/opentype/unifont/unifont_jp.otf \
    --screenshot "$prefix/font.png" || fail "the installed program cannot load its font module"
  cmp -s "$prefix/data.png" "$prefix/font.png" ||
    fail "the glyph data and the font module draw different screenshots"
fi
echo "install test: program, desktop files, manuals, catalogues, glyph data and notices installed and valid"
