#!/bin/bash
# The program in a real window on a private Xvfb server, kept to whole-number scales: what the
# window shows after typing an angle, the line on total reflection, the F12 screenshot in the
# pictures folder, keys typed ahead, aiming by hand and the deviation graph, idle CPU, and every
# way the run ends (closing the window, SIGTERM, SIGINT, SIGHUP, the X server going away, no
# display at all).
# Usage: window_test.sh PRISM CLOSE_WINDOW. Exits 77 (skipped) only if Xvfb cannot start.
set -u

prism=$(realpath "$1")
close_window=$(realpath "$2")

source "$(dirname "$0")/x_session.sh"
need_tools Xvfb xdotool xprop import convert identify cmp dbus-run-session timeout

# A private session bus, so that the input method of a desktop this runs on stays out of it.
if [ -z "${PRISM_E2E_SESSION:-}" ]; then
  PRISM_E2E_SESSION=1 exec timeout 170 dbus-run-session -- "$0" "$@"
fi
begin_session

# Starts prism in $work with the given options, waits for its window; sets PID and WID.
start_prism() {
  # SIGINT, SIGTERM and SIGHUP as a terminal gives them, whatever this script inherited.
  (cd "$work" && exec env --default-signal=INT,TERM,HUP XDG_PICTURES_DIR="$work/pictures" \
    "$prism" --scale 1 --whole-scale "$@" >"$work/stdout" 2>"$work/stderr") &
  PID=$!
  started+=("$PID")
  WID=$(timeout 30 xdotool search --sync --pid "$PID" --name . 2>/dev/null | head -n 1)
  [ -n "$WID" ] || fail "no window appeared: $(cat "$work/stderr")"
  timeout 5 xdotool windowfocus --sync "$WID" || fail "cannot focus the window"
}

# Writes the RGB bytes of image $1 to $2.
rgb_of() {
  convert "$1" -depth 8 "rgb:$2" || fail "cannot read $1"
}

# Prints the text cells (column row) in which two RGB files of the screen at scale $3 differ,
# one per line.
differing_cells() {
  local scale=${3:-1}
  cmp -l "$1" "$2" | awk -v scale="$scale" '{
      p = int(($1 - 1) / 3); x = p % (640 * scale); y = int(p / (640 * scale))
      print int(x / (8 * scale)), int(y / (16 * scale)) }' | sort -u
}

# The caret stands at the start of the field, after the prompt "入射角S1＝" (ten columns from
# column 57) on row 15; the window shows it, a screenshot does not.
caret_cell="67 15"

# Grabs the window once and sets CELLS to the text cells in which it differs from the headless
# screenshot $1 (the window's caret among them), one "column row" a line. With a second argument,
# the screen is expected at that whole-number scale, centred in black bars.
grab_cells() {
  local headless=$1 scale=${2:-1}
  rgb_of "$headless" "$work/headless.rgb"
  convert "$headless" -sample "$((scale * 100))%" -depth 8 "rgb:$work/headless-scaled.rgb"
  CELLS="no grab"
  if import -window "$WID" "$work/grab.png" 2>/dev/null; then
    local size left top bars
    size=$(identify -format '%w %h' "$work/grab.png")
    left=$(((${size% *} - 640 * scale) / 2))
    top=$(((${size#* } - 400 * scale) / 2))
    # Outside the picture everything is black.
    bars=$(convert "$work/grab.png" -fill black \
      -draw "rectangle $left,$top $((left + 640 * scale - 1)),$((top + 400 * scale - 1))" \
      -format '%[fx:maxima]' info:)
    convert "$work/grab.png" -crop "$((640 * scale))x$((400 * scale))+$left+$top" +repage \
      -depth 8 "rgb:$work/grab.rgb"
    CELLS=$(differing_cells "$work/grab.rgb" "$work/headless-scaled.rgb" "$scale")
    [ "$bars" = 0 ] || CELLS="$CELLS and the bars"
  fi
}

# Grabs the window until it shows what the headless run shows for the same input (besides the
# caret), for up to ten seconds: the pass may still be on its way. A second argument is the scale.
expect_window_like() {
  for _ in $(seq 20); do
    grab_cells "$@"
    [ "$CELLS" = "$caret_cell" ] && return 0
    sleep 0.5
  done
  fail "the window differs from the headless screenshot in the text cells: ${CELLS//$'\n'/, }"
}

# Grabs the window until it shows the headless screenshot $1 with something of the window's own
# over it, $2, in at least $3 text cells, all within columns $4 to $5 and rows $6 to $7 (the caret
# aside), for up to five seconds.
expect_overlay() {
  local headless=$1 what=$2 least=$3 first_column=$4 last_column=$5 first_row=$6 last_row=$7
  local inside outside
  for _ in $(seq 10); do
    grab_cells "$headless"
    read -r inside outside < <(printf '%s\n' "$CELLS" | grep -vx "$caret_cell" |
      awk -v c0="$first_column" -v c1="$last_column" -v r0="$first_row" -v r1="$last_row" '
        NF == 2 && $1 >= c0 && $1 <= c1 && $2 >= r0 && $2 <= r1 { inside++; next }
        NF > 0 { outside++ }
        END { print inside + 0, outside + 0 }')
    [ "$inside" -ge "$least" ] && [ "$outside" = 0 ] && return 0
    sleep 0.5
  done
  fail "the window does not show $what: $inside cells in its place, $outside elsewhere"
}

# Fails if the process used more than a tenth of two seconds' CPU time over two seconds.
expect_idle() {
  local ticks_per_second before used
  ticks_per_second=$(getconf CLK_TCK)
  before=$(awk '{ print $14 + $15 }' "/proc/$PID/stat")
  sleep 2
  used=$(($(awk '{ print $14 + $15 }' "/proc/$PID/stat") - before))
  [ "$used" -lt $((ticks_per_second * 2 / 10)) ] ||
    fail "idle $1 the process used $used of $((ticks_per_second * 2)) clock ticks"
}

# No display: one line that says so and suggests --headless, exit status 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$prism" >"$work/stdout" \
  2>"$work/stderr"
status=$?
[ "$status" = 1 ] || fail "without a display the exit status is $status, not 1"
[ "$(wc -l <"$work/stderr")" = 1 ] ||
  fail "without a display stderr is not one line: $(cat "$work/stderr")"
grep -q -- --headless "$work/stderr" || fail "the no-display message does not suggest --headless"

start_xvfb_or_skip main 1600x1000
mkdir -p "$work/pictures"

# At the start a hint in the bottom right corner names F1, until the first key.
start_prism --text "$work/end.txt"
timeout 10 "$prism" --headless --screenshot "$work/headless-start.png" </dev/null ||
  fail "the headless run failed"
expect_overlay "$work/headless-start.png" "the F1 hint" 5 60 79 22 24

# Typing an angle: the window shows what the headless screenshot shows, plus the caret.

# The old-style window name is the title as text, not UTF-8 bytes taken for Latin-1.
name=$(LC_ALL=C.UTF-8 xprop -id "$WID" WM_NAME)
[ "$name" = 'WM_NAME(COMPOUND_TEXT) = "プリズムによる光線の屈折"' ] || fail "the window's WM_NAME is $name"
timeout 5 xdotool type --delay 20 '45' || fail "xdotool cannot type"
timeout 5 xdotool key Return || fail "xdotool cannot press Return"
printf '45\n' | timeout 10 "$prism" --headless --screenshot "$work/headless-45.png" ||
  fail "the headless run failed"
# At 45 degrees every colour is reflected totally: a line at the foot says so, until the next key
# (Shift, which types nothing).
expect_overlay "$work/headless-45.png" "the total-reflection line" 20 0 79 23 24
timeout 5 xdotool key shift || fail "xdotool cannot press Shift"
expect_window_like "$work/headless-45.png"

# Idle at the prompt the process sleeps: its CPU time over two seconds is a small part of them.
expect_idle "at the prompt"

# F1 shows the help over the whole picture, and costs nothing while it shows; any key closes it
# and goes no further: the field stays empty.
timeout 5 xdotool key F1 || fail "xdotool cannot press F1"
expect_overlay "$work/headless-45.png" "the help" 400 0 79 0 24
expect_idle "with the help shown"
timeout 5 xdotool key x || fail "xdotool cannot type"
expect_window_like "$work/headless-45.png"

# F12 saves the exact frame, caret excluded, into the pictures folder, and prints its path.
timeout 5 xdotool key F12 || fail "xdotool cannot press F12"
for _ in $(seq 50); do
  [ -s "$work/stdout" ] && break
  sleep 0.1
done
shot=$(head -n 1 "$work/stdout")
[[ "$shot" =~ ^$work/pictures/prism-[0-9]{8}-[0-9]{6}\.png$ ]] ||
  fail "F12 printed '$shot', not a screenshot's path in XDG_PICTURES_DIR"
[ -f "$shot" ] || fail "F12 printed $shot but wrote no such file"
rgb_of "$shot" "$work/shot.rgb"
cmp -s "$work/shot.rgb" "$work/headless.rgb" ||
  fail "the F12 screenshot differs from the headless one"
# Its notice, with the whole path, stands at the top right for two seconds, and is not in the file.
expect_overlay "$work/headless-45.png" "the screenshot's notice" 10 $((77 - ${#shot})) 79 0 2
expect_window_like "$work/headless-45.png"

# Keys typed ahead of the prompt are all kept.
timeout 10 xdotool key --delay 1 3 0 Return 6 0 Return || fail "xdotool cannot type"
printf '45\n30\n60\n' | timeout 10 "$prism" --headless --screenshot "$work/headless-3.png" ||
  fail "the headless run failed"
expect_overlay "$work/headless-3.png" "the total-reflection line" 20 0 79 23 24
timeout 5 xdotool key shift || fail "xdotool cannot press Shift"
expect_window_like "$work/headless-3.png"

# Dragging on the picture aims the ray: the pointer stands where the light comes from. While the
# button is down the rays of the angle pointed at show over the picture and the angle stands in
# the field as if typed; the release enters it, and the window then shows what typing it shows.
# From the entry point, pixel (215, 200), the pixel (102, 241) lies at 49.9 degrees to the face's
# normal.
timeout 5 xdotool mousemove --window "$WID" 150 150 mousedown 1 mousemove --window "$WID" 120 200 \
  mousemove --window "$WID" 102 241 || fail "xdotool cannot drag"
expect_overlay "$work/headless-3.png" "the rays aimed at and the angle in the field" 3 8 79 2 22
timeout 5 xdotool mouseup 1 || fail "xdotool cannot release the button"
# At 49.9 degrees every colour is reflected totally; Shift takes the line away.
sleep 0.5
timeout 5 xdotool key shift || fail "xdotool cannot press Shift"
printf '45\n30\n60\n49.9\n' | timeout 10 "$prism" --headless --screenshot "$work/headless-aim.png" \
  --plot "$work/headless-plot.png" || fail "the headless run failed"
expect_window_like "$work/headless-aim.png"
# Dragging off the picture drops the angle and empties the field: the release enters nothing (the
# run below would show another pass). Then Right, twice, and Shift+Left preview 51.8 degrees from
# the last angle entered, and Enter enters it.
timeout 5 xdotool mousemove --window "$WID" 100 300 mousedown 1 mousemove --window "$WID" 500 300 \
  mouseup 1 || fail "xdotool cannot drag"
timeout 5 xdotool key Right Right shift+Left Return || fail "xdotool cannot press the arrows"
sleep 0.5
timeout 5 xdotool key shift || fail "xdotool cannot press Shift"
printf '45\n30\n60\n49.9\n51.8\n' | timeout 10 "$prism" --headless \
  --screenshot "$work/headless-keys.png" --plot "$work/headless-plot.png" ||
  fail "the headless run failed"
expect_window_like "$work/headless-keys.png"
# F2 shows the deviation graph of the run, as --plot writes it (no caret), until F2 again.
timeout 5 xdotool key F2 || fail "xdotool cannot press F2"
for _ in $(seq 20); do
  grab_cells "$work/headless-plot.png"
  [ -z "$CELLS" ] && break
  sleep 0.5
done
[ -z "$CELLS" ] || fail "F2 does not show the deviation graph: it differs in ${CELLS//$'\n'/, }"
timeout 5 xdotool key F2 || fail "xdotool cannot press F2"
expect_window_like "$work/headless-keys.png"

# A larger window shows the screen at the largest whole scale that fits, letterboxed in black.
timeout 5 xdotool windowmove "$WID" 0 0 windowsize "$WID" 1400 900 ||
  fail "cannot resize the window"
expect_window_like "$work/headless-keys.png" 2

# Without a window manager, F11 makes the window cover the screen itself: the whole picture shows,
# centred at the largest scale, and F11 again brings the window back.
timeout 5 xdotool key F11 || fail "xdotool cannot press F11"
expect_window_like "$work/headless-keys.png" 2
[ "$(xdotool getwindowgeometry "$WID" | sed -n 's/ *Geometry: //p')" = 1600x1000 ] ||
  fail "in fullscreen the window does not cover the screen"
timeout 5 xdotool key F11 || fail "xdotool cannot press F11"
for _ in $(seq 20); do
  [ "$(xdotool getwindowgeometry "$WID" | sed -n 's/ *Geometry: //p')" = 1400x900 ] && break
  sleep 0.1
done
[ "$(xdotool getwindowgeometry "$WID" | sed -n 's/ *Geometry: //p')" = 1400x900 ] ||
  fail "F11 did not bring the window back to its size"

# Closing the window ends the run with status 0, and --text is written then.
"$close_window" "$WID" || fail "cannot send WM_DELETE_WINDOW"
wait_exit "$PID" 5
[ "$STATUS" = 0 ] || fail "closing the window gave exit status $STATUS: $(cat "$work/stderr")"
[ "$(wc -l <"$work/end.txt")" = 25 ] ||
  fail "--text did not write the 25 rows when the window closed"

# SIGTERM, SIGINT and SIGHUP end the run as closing the window does: status 0, --text written.
for signal in TERM INT HUP; do
  rm -f "$work/signal.txt"
  start_prism --text "$work/signal.txt"
  kill -"$signal" "$PID"
  wait_exit "$PID" 5
  [ "$STATUS" = 0 ] || fail "SIG$signal gave exit status $STATUS"
  [ "$(wc -l <"$work/signal.txt" 2>/dev/null)" = 25 ] ||
    fail "--text did not write the 25 rows on SIG$signal"
done

# The X server going away ends the program with a message of its own, status 1, and the files
# asked for written.
start_xvfb lost 1600x1000 || fail "cannot start a second Xvfb"
start_prism --text "$work/lost.txt" --screenshot "$work/lost.png"
kill -TERM "$XVFB_PID"
wait_exit "$PID" 10 "prism, its X server gone,"
[ "$STATUS" = 1 ] || fail "losing the X server gave exit status $STATUS"
[ "$(wc -l <"$work/stderr")" = 1 ] && grep -q '^prism: lost the connection to the display' \
  "$work/stderr" || fail "losing the X server said: $(cat "$work/stderr")"
[ "$(wc -l <"$work/lost.txt" 2>/dev/null)" = 25 ] ||
  fail "--text was not written when the X server went away"
identify "$work/lost.png" >/dev/null 2>&1 ||
  fail "--screenshot was not written when the X server went away"

echo "window test passed"
