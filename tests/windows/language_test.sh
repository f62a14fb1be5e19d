#!/bin/bash
# The Windows console program (console\prism.exe) under wine speaks the language the environment
# names, byte for byte as the Linux build does (UTF-8, never the ANSI code page), and where the
# environment names none, the language of Windows itself (wine takes it from the Unix locale).
# Usage: language_test.sh WINE_RUN PREFIX CONSOLE_PRISM LINUX_PRISM
set -u
wine_run=$1 prefix=$2 com=$3 linux=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The program with its catalogues beside it, as the zip has them.
cp "$com" . && cp -r "$(dirname "$com")/locale" . || exit 1

failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
# Each runs with only the language variables given (as NAME=VALUE words) in its environment.
only() { env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $1 "${@:2}"; }
linux() { only "$1" "$linux" "${@:2}"; }
under_wine() { only "$1" "$wine_run" "$prefix" "${@:2}"; }
windows() { under_wine "$1" "$(basename "$com")" "${@:2}"; }

# Each case: the environment, and the arguments, whose standard output (--help) or standard error
# (a bad option; Windows ends its lines with CR LF there) must be the Linux build's.
while IFS='|' read -r environment arguments; do
  linux "$environment" $arguments >linux.out 2>linux.err
  windows "$environment" $arguments >windows.out 2>windows.err
  tr -d '\r' <windows.err >windows.err.lf
  cmp -s linux.out windows.out ||
    fail "$environment prism $arguments: Windows writes '$(head -n 1 windows.out)'," \
      "Linux '$(head -n 1 linux.out)'"
  cmp -s linux.err windows.err.lf ||
    fail "$environment prism $arguments: Windows says '$(cat windows.err.lf)'," \
      "Linux '$(cat linux.err)'"
done <<'EOF'
LANG=ja_JP.UTF-8|--help
LANG=ja_JP.UTF-8|--bogus
LANG=C|--help
LANG=C|--bogus
LANG=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8|--bogus
LANG=C.UTF-8 LANGUAGE=ja|--bogus
LANG=ja_JP.UTF-8 LC_ALL=C|--bogus
EOF
grep -q '使い方' <(linux LANG=ja_JP.UTF-8 --help) ||
  fail "the Linux build does not speak Japanese; is the locale ja_JP.UTF-8 there?"

# In a folder whose name the ANSI code page cannot hold (Hangul is in neither code page 932 nor
# 1252), the catalogues are found all the same. (Wine itself needs a UTF-8 locale for such a name.)
mkdir 한글 && cp -r "$(basename "$com")" locale 한글/ || exit 1
(cd 한글 && windows LANG=ja_JP.UTF-8 --bogus 2>../windows.err)
grep -q '不明なオプション' windows.err || fail "in the folder 한글 it says: $(cat windows.err)"

# The system's cause of an error in the messages' language, in Windows' own words.
windows LANG=ja_JP.UTF-8 --headless --text missing/screen.txt </dev/null 2>windows.err
grep -q 'prism: missing/screen.txt に書き込めません: .*見つかりません' windows.err ||
  fail "a missing folder in Japanese says: $(cat windows.err)"
windows LANG=C --headless --text missing/screen.txt </dev/null 2>windows.err
grep -q 'cannot write missing/screen.txt: .*not found' windows.err ||
  fail "a missing folder in English says: $(cat windows.err)"

# No catalogue for English: English as written.
windows LANG=en_US.UTF-8 --bogus 2>windows.err
grep -q "unknown option '--bogus'" windows.err || fail "LANG=en_US.UTF-8 says: $(cat windows.err)"

# Nothing in the environment: Windows' own language. cmd drops the variable that wine passed on
# from the Unix environment, whose locale sets Windows' language.
under_wine LANG=ja_JP.UTF-8 cmd /c 'set LANG=&& set' | grep -qa '^LANG=' &&
  fail "cmd's set LANG= leaves LANG in the environment"
for case in "ja_JP.UTF-8|不明なオプション '--bogus' です" "C|unknown option '--bogus'"; do
  locale=${case%%|*} says=${case#*|}
  under_wine "LANG=$locale" cmd /c 'set LANG=&& prism.exe --bogus' 2>windows.err
  grep -q "$says" windows.err ||
    fail "with Windows in $locale and no LANG, it says: $(cat windows.err)"
done

[ "$failed" = 0 ] && echo "the language test passed"
exit "$failed"
