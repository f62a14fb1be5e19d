#!/bin/sh
# The Windows programs carry what Explorer shows of them: an icon with its small and its large
# images, and a version resource naming the file, the version and the program in Japanese.
# Usage: resources_test.sh VERSION PROGRAM...
set -u
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
for program in "$@"; do
  name=$(basename "$program")
  wrestool -x -t 14 -o "$work/icon.ico" "$program" 2>/dev/null
  if [ -s "$work/icon.ico" ]; then
    for size in 16 32 48 256; do
      icotool -l "$work/icon.ico" | grep -q -- "--width=$size --height=$size" ||
        fail "$name's icon has no ${size}x$size image"
    done
  else
    fail "$name has no icon"
  fi
  # The version's texts are UTF-16: one text a line.
  wrestool -x --raw -t 16 "$program" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 | tr -s '\000' '\n' \
    >"$work/version.txt"
  for text in "$name" "$version" "プリズムによる光線の屈折" "Prism: Refraction of Light"; do
    grep -qxF "$text" "$work/version.txt" || fail "$name's version resource lacks '$text'"
  done
  rm -f "$work/icon.ico"
done
[ "$status" = 0 ] && echo "the resources test passed"
exit "$status"
