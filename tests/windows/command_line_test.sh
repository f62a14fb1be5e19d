#!/bin/bash
# The Windows console program (console\prism.exe) under wine, as cmd or PowerShell users meet it:
# its output on standard output byte for byte the Linux build's (LF line ends, UTF-8), its exit
# statuses (a reader that goes away included), file names outside the code page, a file replaced
# by a later run, the glyph data looked for beside the program and refused when damaged, and
# --font refusing what is no glyph data from its first bytes.
# Usage: command_line_test.sh WINE_RUN PREFIX CONSOLE_PRISM LINUX_PRISM
set -u
wine_run=$1 prefix=$2 com=$3 linux=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
windows() { "$wine_run" "$prefix" "$com" "$@"; }

# Runs both builds with the arguments given on standard input $1, their standard output into
# windows.out and linux.out; true if the two agree. The screen shows today's date: a run across
# midnight is run again.
agree() {
  local input=$1
  shift
  for _ in 1 2; do
    printf "$input" | "$linux" "$@" >linux.out 2>/dev/null
    printf "$input" | windows "$@" >windows.out 2>windows.err
    cmp -s linux.out windows.out && return 0
  done
  return 1
}

agree '' --version || fail "--version prints '$(cat windows.out)', not '$(cat linux.out)'"
agree '' --help || fail "--help differs from the Linux build's"
grep -q $'\r' windows.out && fail "--help ends its lines with CR LF"
agree '45\n60\n' --headless --text - --trace ||
  fail "--text - with --trace differs from the Linux build's: $(cmp linux.out windows.out)"
# Standard input is read byte for byte as on Linux: CR LF and CR CR LF line ends, Ctrl+Z and NUL
# bytes give the same passes, the same trace and the same screen.
for input in '45\r\n60\r\n' '45\r\r\n30\n' '45\n\x1a\n60\x1a\n\0\n75\n' '\xe2\x88\x925\n30\n'; do
  agree "$input" --headless --text - --trace ||
    fail "input $input differs from the Linux build's: $(cmp linux.out windows.out)"
done

windows --bogus >/dev/null 2>windows.err
status=$?
[ "$status" = 2 ] || fail "a bad option gave exit status $status, not 2"
[ "$(grep -c . windows.err)" = 1 ] || fail "a bad option gave not one line: $(cat windows.err)"

# A name outside the code page makes that very file.
printf '45\n' | windows --headless --screenshot 結果.png 2>windows.err ||
  fail "--screenshot 結果.png failed: $(cat windows.err)"
printf '45\n' | "$linux" --headless --screenshot linux.png
[ -f 結果.png ] || fail "--screenshot 結果.png made $(ls)"
cmp -s 結果.png linux.png || fail "the screenshot 結果.png differs from the Linux build's"

# A later run replaces the file an earlier one wrote.
printf '30\n' | windows --headless --text screen.txt
printf '45\n' | windows --headless --text screen.txt 2>windows.err ||
  fail "--text onto an existing file failed: $(cat windows.err)"
printf '45\n' | "$linux" --headless --text linux.txt
[ "$(sed -n 3,25p screen.txt)" = "$(sed -n 3,25p linux.txt)" ] ||
  fail "the second --text run did not replace the first one's file"

# The glyph data is looked for beside the program, not in the current folder.
mkdir alone
cp "$com" alone/
printf '45\n' | "$wine_run" "$prefix" "alone/$(basename "$com")" --headless --screenshot x.png 2>windows.err
status=$?
[ "$status" = 1 ] || fail "without its glyph data the program gave exit status $status, not 1"
grep -q 'prism-glyphs.bin' windows.err || fail "without its glyph data it said: $(cat windows.err)"

# The null device is written as it is, whichever way it is named; a folder that is not there is
# what is wrong with a path ending in a separator.
for null in NUL '\\.\NUL'; do
  printf '45\n' | windows --headless --text "$null" 2>windows.err ||
    fail "--text $null failed: $(cat windows.err)"
done
printf '45\n' | windows --headless --text 'nodir\' 2>windows.err
grep -q 'nodir\\: File not found' windows.err || fail "--text nodir\\ said: $(cat windows.err)"

# A reader that goes away ends the program quietly, with the status a Linux shell shows.
seq 0 90 | windows --headless --trace 2>windows.err | head -n 1 >/dev/null
status=${PIPESTATUS[1]}
[ "$status" = 141 ] || fail "a reader that went away gave exit status $status, not 141"
[ -s windows.err ] && fail "a reader that went away made it say: $(cat windows.err)"

# --font names no glyph data: a folder is one, whatever its permissions; a huge file that is none
# is refused from its first bytes (here sparse: 6 GB read whole would take half a minute).
mkdir fonts
printf '45\n' | windows --headless --font fonts 2>windows.err
status=$?
[ "$status" = 1 ] || fail "--font naming a folder gave exit status $status, not 1"
grep -q 'it is a folder' windows.err || fail "--font naming a folder said: $(cat windows.err)"
truncate -s 6G fonts/huge.bin
printf '45\n' | timeout 20 "$wine_run" "$prefix" "$com" --headless --font fonts/huge.bin \
  2>windows.err
status=$?
[ "$status" = 1 ] || fail "--font naming a huge file gave exit status $status, not 1"
grep -q 'not a prism glyph data file' windows.err ||
  fail "--font naming a huge file said: $(cat windows.err)"

# A damaged glyph data file beside the program is refused, saying what a user can do.
mkdir damaged
cp "$com" damaged/
cp "$(dirname "$com")/prism-glyphs.bin" damaged/
printf '\377' | dd of=damaged/prism-glyphs.bin bs=1 seek=40000 conv=notrunc status=none
printf '45\n' | "$wine_run" "$prefix" "damaged/$(basename "$com")" --headless --screenshot x.png \
  2>windows.err
status=$?
[ "$status" = 1 ] || fail "with damaged glyph data the program gave exit status $status, not 1"
grep -q 'damaged.*extract the whole zip again' windows.err ||
  fail "with damaged glyph data it said: $(cat windows.err)"

[ "$failed" = 0 ] && echo "the command line test passed"
exit "$failed"
