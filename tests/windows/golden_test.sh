#!/bin/sh
# Every golden case typed into the Windows program under wine, headless, with --text and
# --screenshot: the files it writes must be byte for byte those the Linux build writes.
# Usage: golden_test.sh WINE_RUN PREFIX PRISM_EXE LINUX_PRISM CASES_DIR
set -u
wine_run=$1 prefix=$2 exe=$3 linux=$4 cases=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs both builds on case $1's input in $work/linux and $work/windows, with the case's glass and
# language.
run_both() {
  rm -rf "$work/linux" "$work/windows"
  mkdir "$work/linux" "$work/windows"
  glass=high-index language=ja
  [ -f "$1/glass.txt" ] && glass=$(cat "$1/glass.txt")
  [ -f "$1/language.txt" ] && language=$(cat "$1/language.txt")
  (cd "$work/linux" && "$linux" --headless --glass "$glass" --lang "$language" \
    --text t.txt --screenshot s.png) <"$1/input.txt"
  (cd "$work/windows" && "$wine_run" "$prefix" "$exe" --headless --glass "$glass" \
    --lang "$language" --text t.txt --screenshot s.png) <"$1/input.txt"
}

passed=0 failed=0
for dir in "$cases"/*/; do
  name=$(basename "$dir")
  run_both "$dir"
  # The screen shows today's date: a case run across midnight is run again.
  if ! cmp -s "$work/linux/t.txt" "$work/windows/t.txt"; then run_both "$dir"; fi
  if cmp "$work/linux/t.txt" "$work/windows/t.txt" && cmp "$work/linux/s.png" "$work/windows/s.png"
  then
    passed=$((passed + 1))
  else
    echo "FAIL: $name: the Windows program's files differ from the Linux build's"
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ] && [ "$passed" -gt 0 ]
