#!/bin/sh
# Packs the build as `make deb` does, checks the package as Debian's tools see it, unpacks it into
# a scratch root and runs the program from there against the build's own.
# The machine's package database is never touched: the package is unpacked, not installed.
# Usage: package_test.sh CPACK BUILD_DIR VERSION PROGRAM
set -eu
cpack=$1 build=$2 version=$3 program=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/prism-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/out/prism_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

# Depends: the font, and what dpkg-shlibdeps found the binaries to link (SDL2 among them).
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-unifont libsdl2-2.0-0 libc6; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -E "^ *$needed( |$)" >/dev/null ||
    fail "Depends does not name $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section is not education"

# The package has neither errors nor warnings: a new warning is fixed, or overridden with its
# reason and listed in the README. lintian's notes for information go to the log.
report=$(lintian --fail-on error,warning "$deb" 2>&1) ||
  { printf '%s\n' "$report" >&2; fail "lintian found errors or warnings"; }
printf '%s\n' "$report" | grep -v 'running with root privileges' || true

root=$work/root
dpkg-deb -x "$deb" "$root"

# The copyright file is in Debian's machine-readable form: paragraphs of fields, the licence text
# on continuation lines, so every paragraph opens with a field.
copyright=$root/usr/share/doc/prism/copyright
[ -f "$copyright" ] || fail "no usr/share/doc/prism/copyright"
head -n 1 "$copyright" | grep -Fx \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' >/dev/null ||
  fail "the copyright file does not name the machine-readable format"
awk 'start && !/^[A-Za-z][A-Za-z-]*:/ { print FILENAME ":" NR ": " $0; bad = 1 }
     { start = ($0 == "") } /^[ \t]+$/ { print FILENAME ":" NR ": blank continuation"; bad = 1 }
     END { exit bad }' "$copyright" >&2 || fail "the copyright file is not in paragraphs of fields"
# Each file it names apart from the program's own is in the package.
sed -n 's/^Files: //p' "$copyright" | while read -r named; do
  [ "$named" = '*' ] || [ -e "$root/$named" ] || fail "the copyright file names $named, not packaged"
done

# The installed program draws the same screen as the build's.
printf '45\n' | "$program" --headless --text "$work/built.txt" || fail "the build's prism failed"
printf '45\n' | "$root/usr/bin/prism" --headless --text "$work/installed.txt" ||
  fail "the packaged prism failed"
cmp "$work/built.txt" "$work/installed.txt" >&2 || fail "the packaged prism's screen differs"
echo "package test: $(basename "$deb") made, checked and run"
