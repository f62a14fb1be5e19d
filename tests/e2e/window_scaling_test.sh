#!/bin/bash
# The window in fullscreen on the screens of a classroom, on private Xvfb servers: the picture at
# the largest size that fits, aspect kept, centred on black and crisp as read back; and with
# --whole-scale the picture of whole-number scales, exactly.
# Usage: window_scaling_test.sh PRISM PICTURE_FIT. Exits 77 (skipped) only if Xvfb cannot start.
set -u

prism=$(realpath "$1")
picture_fit=$(realpath "$2")

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb xdotool import convert dbus-run-session timeout

if [ -z "${PRISM_E2E_SESSION:-}" ]; then
  PRISM_E2E_SESSION=1 exec timeout 140 dbus-run-session -- "$0" "$@"
fi
begin_session

printf '45\n' | timeout 10 "$prism" --headless --screenshot "$work/45.png" ||
  fail "the headless run failed"
convert "$work/45.png" -depth 8 "rgb:$work/45.rgb" || fail "cannot read the headless screenshot"

# Runs prism fullscreen with the options given on a screen of size $1, types 45, takes the line
# on total reflection away (Shift types nothing) and checks the window's picture as $2 (fitted or
# whole) asks.
check_screen() {
  local size=$1 mode=$2
  shift 2
  (cd "$work" && exec "$prism" --fullscreen "$@" >"$work/stdout" 2>"$work/stderr") &
  local pid=$!
  started+=("$pid")
  local wid
  wid=$(timeout 30 xdotool search --sync --pid "$pid" --name . 2>/dev/null | head -n 1)
  [ -n "$wid" ] || fail "no window appeared on $size: $(cat "$work/stderr")"
  timeout 5 xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
  timeout 5 xdotool type --delay 20 '45' && timeout 5 xdotool key Return &&
    sleep 0.5 && timeout 5 xdotool key shift || fail "xdotool cannot type"
  local last=""
  for _ in $(seq 20); do
    sleep 0.3
    import -window "$wid" "$work/grab.png" 2>/dev/null || continue
    [ "$(identify -format '%wx%h' "$work/grab.png")" = "$size" ] || continue
    convert "$work/grab.png" -depth 8 "rgb:$work/grab.rgb"
    # The caret's cell, after the prompt on row 15, is the window's own.
    if last=$("$picture_fit" "$mode" "$work/45.rgb" "$work/grab.rgb" "${size%x*}" "${size#*x}" \
      67 15 2>&1); then
      kill -TERM "$pid"
      wait "$pid" 2>/dev/null
      return 0
    fi
  done
  fail "on $size ($mode): ${last:-the window never covered the screen}"
}

for size in 1024x768 1280x800 1366x768 1920x1080; do
  start_xvfb_or_skip "$size" "$size"
  check_screen "$size" fitted
  check_screen "$size" whole --whole-scale
  kill -TERM "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
done

echo "window scaling test passed"
