# Sourced by the end-to-end scripts: polling, xdotool with a bound, and the
# windows of a process on the X display.

# Polls a command until it succeeds, for at most the given seconds.
wait_until() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
x() { timeout 10 xdotool "$@"; }
not() { ! "$@"; }
alive() { kill -0 "$1" 2>/dev/null; }
# The one mapped window of a process (by _NET_WM_PID), or nothing.
visible_window() { x search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(visible_window "$1")" ]; }
