#!/bin/bash
# The Windows program in a real window, under wine on a private Xvfb server: an angle typed and
# Enter draw what the headless run draws, F12 writes that screen to a file, and closing the
# window ends the run with status 0 and writes --text.
# Usage: window_test.sh WINE_RUN PREFIX PRISM_EXE CLOSE_WINDOW. Exits 77 (skipped) only if Xvfb
# cannot start.
set -u
wine_run=$1 prefix=$2 exe=$3 close_window=$4

source "$(dirname "$0")/../e2e/x_session.sh"
need_tools Xvfb xdotool wineserver timeout
begin_session
# The wine server of this run knows this display: it must not outlive it.
end_session_hook() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
}

# A wine server started without this display (by an earlier test) cannot open windows on it, and
# one that is shutting down as a program starts may leave it without a desktop: each run here
# starts a server of its own, after the one before has ended.
wine_server_gone() {
  WINEPREFIX=$prefix timeout 30 wineserver -w && return
  WINEPREFIX=$prefix wineserver -k 2>/dev/null
  WINEPREFIX=$prefix timeout 10 wineserver -w || fail "wine's server for $prefix does not end"
}
wine_server_gone

start_xvfb_or_skip main 1600x1000

printf '45\n' | (cd "$work" && "$wine_run" "$prefix" "$exe" --headless --screenshot headless.png) ||
  fail "the headless run failed"
wine_server_gone

# Wine's own errors go to the run's standard error, to be shown if the window never comes.
(cd "$work" && PRISM_WINEDEBUG=fixme-all exec "$wine_run" "$prefix" "$exe" --scale 1 --text end.txt \
  >"$work/stdout" 2>"$work/stderr") &
pid=$!
started+=("$pid")

# Says what the display and the program were doing when no window came.
no_window() {
  local state="still running" w
  kill -0 "$pid" 2>/dev/null || state="ended"
  echo "no window appeared within 30 s; prism is $state"
  echo "windows on the display (id, process, name):"
  for w in $(timeout 5 xdotool search --name . 2>/dev/null); do
    echo "  $w $(xdotool getwindowpid "$w" 2>/dev/null || echo '-') $(xdotool getwindowname "$w" 2>/dev/null)"
  done
  echo "prism's standard error:"
  cat "$work/stderr"
}

# Wine makes an unmapped window for the input method too: only the visible one is the program's.
wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name . 2>/dev/null | head -n 1)
[ -n "$wid" ] || fail "$(no_window)"
timeout 5 xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
timeout 5 xdotool type --delay 50 '45' || fail "xdotool cannot type"
timeout 5 xdotool key Return || fail "xdotool cannot press Return"

# F12 saves the screen as the headless run left it in the Pictures known folder and prints the
# file's path; the rays may still be on their way, so it is pressed until the two agree.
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
  [[ "$shot" =~ ^C:\\users\\[^\\]+\\Pictures\\prism-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] ||
    fail "F12 printed '$shot', not a screenshot's path in Pictures: $(cat "$work/stderr")"
  file="$prefix/drive_c/$(printf '%s' "${shot#C:\\}" | tr '\\' /)"
  [ -f "$file" ] || fail "F12 printed $shot but wrote no such file"
  cmp -s "$file" "$work/headless.png" && { rm -f "$file"; break; }
  rm -f "$file"
  shot=""
done
[ -n "$shot" ] || fail "the F12 screenshots differ from the headless run's"

"$close_window" "$wid" || fail "cannot close the window"
wait_exit "$pid" 10 "prism, its window closed,"
[ "$STATUS" = 0 ] || fail "closing the window gave exit status $STATUS: $(cat "$work/stderr")"
[ "$(wc -l <"$work/end.txt")" = 25 ] || fail "--text did not write the 25 rows at the close"

echo "the Windows window test passed"
