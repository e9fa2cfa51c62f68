# Sourced by the end-to-end scripts, once $work (their scratch folder) is set:
# the processes they start, polling, xdotool with a bound, the windows of a
# process on the X display, a person's drag and the clipboard.

# Processes a script started, ended when it exits, and then its scratch folder.
# A script may define before_wait, run between the kills and the waits.
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if declare -F before_wait >/dev/null; then before_wait; fi
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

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

# A person's drop from the drag source's window at the top left: press on the
# source, move over the target in steps (the drag loop follows motion), rest,
# release.
drag_to() {
  local x0=100 y0=50 x1=$1 y1=$2 step
  x mousemove "$x0" "$y0" mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    x mousemove $((x0 + (x1 - x0) * step / 6)) $((y0 + (y1 - y0) * step / 6))
    sleep 0.1
  done
  sleep 0.5  # time for the target's XDND status to reach the source
  x mouseup 1
}
drops_accepted() { [ "$(grep -cx copy "$work/drag_outcome")" -eq "$1" ]; }
# The clipboard's text, a CR before a line's end taken off (Qt keeps none, and
# Wine hands X clients LF line ends); any other CR stays.
clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | sed 's/\r$//'; }
