#!/bin/bash
# The window on screens of common laptop sizes under a window manager (openbox): it opens at the
# largest scale whose window, title bar included, fits the screen, all of it on the screen, and a
# --scale too large is lowered with a notice.
# Usage: window_fit_test.sh PRISM. Exits 77 (skipped) only if Xvfb cannot start.
set -u

prism=$(realpath "$1")

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo dbus-run-session timeout

if [ -z "${PRISM_E2E_SESSION:-}" ]; then
  PRISM_E2E_SESSION=1 exec timeout 120 dbus-run-session -- "$0" "$@"
fi
begin_session

# Starts an Xvfb server of screen size $2 on a free display, points DISPLAY at it and starts
# openbox on it; sets XVFB_PID. Skips the test if Xvfb cannot start.
start_desktop() {
  start_xvfb_or_skip "$1" "$2"
  openbox --sm-disable >"$work/openbox.$1.log" 2>&1 &
  started+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/openbox.$1.log")"
}

# Starts prism with the given options and waits until its window stands still, framed; sets PID,
# WID, the window's place and size X Y WIDTH HEIGHT, and its frame's widths LEFT RIGHT TOP BOTTOM.
start_prism() {
  (cd "$work" && exec "$prism" "$@" >"$work/stdout" 2>"$work/stderr") &
  PID=$!
  started+=("$PID")
  WID=$(timeout 30 xdotool search --sync --pid "$PID" --name . 2>/dev/null | head -n 1)
  [ -n "$WID" ] || fail "no window appeared: $(cat "$work/stderr")"
  local last="" now=""
  for _ in $(seq 50); do
    now=$(xwininfo -id "$WID" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ \
        { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    now="$now $(xprop -id "$WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)"
    [ "$now" = "$last" ] && [ "$(echo "$now" | wc -w)" = 8 ] && break
    last=$now
    sleep 0.2
  done
  read -r X Y WIDTH HEIGHT LEFT RIGHT TOP BOTTOM <<<"$now"
  [ -n "${BOTTOM:-}" ] || fail "the window manager did not frame the window: $now"
}

# Fails unless the window, its frame included, lies within a screen of size $1 (WIDTHxHEIGHT).
expect_on_screen() {
  local screen_width=${1%x*} screen_height=${1#*x}
  [ $((X - LEFT)) -ge 0 ] && [ $((Y - TOP)) -ge 0 ] &&
    [ $((X + WIDTH + RIGHT)) -le "$screen_width" ] &&
    [ $((Y + HEIGHT + BOTTOM)) -le "$screen_height" ] ||
    fail "on $1 the window at $X,$Y ${WIDTH}x$HEIGHT with its frame ($LEFT $RIGHT $TOP $BOTTOM) is" \
      "not all on the screen"
}

stop_desktop() {
  kill -TERM "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  kill -TERM "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
}

# screen size, the window size expected at the default scale
for case in "1280x800 640x400" "1920x1200 1280x800"; do
  read -r size expected <<<"$case"
  start_desktop "$size" "$size"
  start_prism
  [ "${WIDTH}x$HEIGHT" = "$expected" ] ||
    fail "on $size the window is ${WIDTH}x$HEIGHT, not $expected"
  expect_on_screen "$size"
  [ ! -s "$work/stderr" ] || fail "on $size prism wrote: $(cat "$work/stderr")"
  kill -TERM "$PID"
  wait "$PID" 2>/dev/null

  # A scale too large for the screen is lowered to the one that fits, and says so in one line.
  start_prism --scale=3
  [ "${WIDTH}x$HEIGHT" = "$expected" ] ||
    fail "on $size --scale=3 gave a window of ${WIDTH}x$HEIGHT, not $expected"
  expect_on_screen "$size"
  [ "$(wc -l <"$work/stderr")" = 1 ] && grep -q -- '--scale 3 does not fit' "$work/stderr" ||
    fail "on $size --scale=3 did not say it was lowered: $(cat "$work/stderr")"
  stop_desktop
done

echo "window fit test passed"
