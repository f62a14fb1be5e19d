# What the window tests share, sourced by each: failing with a message, a scratch folder that goes
# with every process started for it, and private Xvfb servers on free displays.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Fails unless each named tool is on PATH.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "needs $tool; 'make test' installs it"
  done
}

# Makes the scratch folder $work. At exit every process in $started is killed, the script's own
# end_session_hook runs if it has one, and the folder is removed.
begin_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/prism-window.XXXXXX")
  started=()
  trap end_session EXIT
}

end_session() {
  local pid
  for pid in "${started[@]}"; do
    kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  if declare -F end_session_hook >/dev/null; then end_session_hook; fi
  rm -rf "$work"
}

# Starts an Xvfb server of screen size $2 (WIDTHxHEIGHT) on a free display, named $1 for its files
# in $work, and points DISPLAY at it; sets XVFB_PID. Returns 1 if Xvfb cannot start.
start_xvfb() {
  local display_file="$work/display.$1"
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$display_file" 2>"$work/xvfb.$1.log" &
  XVFB_PID=$!
  started+=("$XVFB_PID")
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$display_file" ] || return 1
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
}

# start_xvfb, or the test skipped (exit 77) with Xvfb's own words where it cannot start.
start_xvfb_or_skip() {
  if ! start_xvfb "$@"; then
    echo "SKIP: Xvfb cannot start: $(cat "$work/xvfb.$1.log")"
    exit 77
  fi
}

# Waits up to $2 seconds for process $1 to end and sets STATUS to its exit status; a process that
# does not end is killed and fails the test, named $3 (prism by default).
wait_exit() {
  local pid=$1
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "${3:-prism} did not end within $2 seconds"
  fi
  wait "$pid"
  STATUS=$?
}
