#!/bin/bash
# The Windows program in a real window, under wine on a private Xvfb server: an angle typed and
# Enter draw what the headless run draws, F12 writes that screen to a file, and closing the
# window ends the run with status 0 and writes --text.
# Usage: window_test.sh WINE_RUN PREFIX PRISM_EXE CLOSE_WINDOW. Exits 77 (skipped) only if Xvfb
# cannot start.
set -u
wine_run=$1 prefix=$2 exe=$3 close_window=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool wineserver timeout; do
  command -v "$tool" >/dev/null || fail "needs $tool; 'make test' installs it"
done

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do
    kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  # The wine server of this run knows this display: it must not outlive it.
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A wine server started for a headless run knows no display and cannot open windows for this
# one: wait for it to end first.
WINEPREFIX=$prefix timeout 30 wineserver -w

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=("$!")
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "SKIP: Xvfb cannot start: $(cat "$work/xvfb.log")"
  exit 77
fi
export DISPLAY=":$(head -n 1 "$work/display")"

printf '45\n' | (cd "$work" && "$wine_run" "$prefix" "$exe" --headless --screenshot headless.png) ||
  fail "the headless run failed"

(cd "$work" && exec "$wine_run" "$prefix" "$exe" --scale 1 --text end.txt >"$work/stdout" \
  2>"$work/stderr") &
pid=$!
started+=("$pid")
# Wine makes an unmapped window for the input method too: only the visible one is the program's.
wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name . 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "no window appeared: $(cat "$work/stderr")"
timeout 5 xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
timeout 5 xdotool type --delay 50 '45' || fail "xdotool cannot type"
timeout 5 xdotool key Return || fail "xdotool cannot press Return"

# F12 saves the screen as the headless run left it and prints the file's name; the rays may
# still be on their way, so it is pressed until the two agree.
shot=""
for _ in $(seq 20); do
  sleep 0.5
  : >"$work/stdout"
  timeout 5 xdotool key F12 || fail "xdotool cannot press F12"
  for _ in $(seq 50); do
    [ -s "$work/stdout" ] && break
    sleep 0.1
  done
  shot=$(head -n 1 "$work/stdout" | tr -d '\r')
  [[ "$shot" =~ ^prism-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] ||
    fail "F12 printed '$shot', not a screenshot name: $(cat "$work/stderr")"
  [ -f "$work/$shot" ] || fail "F12 printed $shot but wrote no such file"
  cmp -s "$work/$shot" "$work/headless.png" && break
  shot=""
done
[ -n "$shot" ] || fail "the F12 screenshots differ from the headless run's"

"$close_window" "$wid" || fail "cannot close the window"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "prism did not end within 10 s of closing its window"
wait "$pid"
status=$?
[ "$status" = 0 ] || fail "closing the window gave exit status $status: $(cat "$work/stderr")"
[ "$(wc -l <"$work/end.txt")" = 25 ] || fail "--text did not write the 25 rows at the close"

echo "the Windows window test passed"
