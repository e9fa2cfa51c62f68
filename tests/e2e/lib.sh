# Sourced by the end-to-end scripts, once $work (their scratch folder) is set:
# the processes they start, polling, xdotool with a bound, the windows of a
# process on the X display, a person's drag and the clipboard.

# Processes a script started, ended when it exits, and then its scratch folder.
# A script may define before_wait, run between the kills and the waits.
pids=()
# One that outlives its TERM by 20 s (GNOME Shell, once, stuck in its own
# shutdown after every check had passed) is killed and named, so that the
# end of a test never waits on a helper of the rig for good; the program's
# own end is checked, and waited for, by exited_cleanly.
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if declare -F before_wait >/dev/null; then before_wait; fi
  for pid in "${pids[@]}"; do
    if ! wait_until 20 not running "$pid"; then
      echo "note: $(cat "/proc/$pid/comm" 2>/dev/null) ($pid) did not end on TERM within 20 s: killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
# Whether a process runs: there and not a zombie waiting to be reaped.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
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
# Fails unless a process this script started, once ended, exited with 0: a
# crash on the way out (a signal, or a Windows exception's code under Wine)
# is a fault even when the window had already gone.
exited_cleanly() {  # pid, what ended
  local status=0
  wait "$1" || status=$?
  ((status == 0)) && return 0
  ((status > 128 && status < 160)) && fail "$2: the process ended by signal $((status - 128))"
  fail "$2: exit status $status"
}
# The one mapped window of a process (by _NET_WM_PID), or nothing.
visible_window() { x search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(visible_window "$1")" ]; }

# A person's drop from the drag source's window at the top left (or pressed
# at the given point): press on the source, move over the target in steps
# (the drag loop follows motion), rest, release.
drag_to() {  # target x, y[, source x, y]
  local x0=${3:-100} y0=${4:-50} x1=$1 y1=$2 step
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

# ---- Big drops, timed from the drop to the last row. A script sets main_pid
# (the program; main_window finds its window) and patience (the seconds a
# person rests over the window for the cursor to say "copy"), and defines
# copy_listing (into $work/listing, with copy_whole_listing). The drag source
# writes its log to $work/drag_source.log and its outcomes to $work/drag_outcome.

# The failure's message, then the end of each log (the drag source's requests
# for its data left out). Scripts with more to show define their own.
fail() {
  echo "FAIL: $*" >&2
  local log lines
  for log in "$work"/*.log; do
    lines=$(grep -v '^data requested$' "$log" | tail -n 20) || true
    [ -z "$lines" ] || printf -- '--- %s\n%s\n' "${log##*/}" "$lines" >&2
  done
  exit 1
}

now_us() { now=${EPOCHREALTIME/./}; }  # the time into now, in microseconds
seconds() { awk -v us="$1" -v places="${2:-2}" 'BEGIN { printf "%." places "f", us / 1e6 }'; }  # µs [places]
# Sleeps without starting a process (sleep(1) would cost the machine a
# process every sample): a read that times out on a pipe nobody writes to.
nap() {
  [ -n "${nap_fd:-}" ] || exec {nap_fd}<> <(:)
  read -rt "$1" -u "$nap_fd" || true
}

# count files of 1 KiB of random contents in $work/files (on a memory file
# system where the script put $work: writing and deleting many files on disk
# costs more than the drop), their paths in the drag's order in $work/paths,
# md5sum's output for them in $work/md5sum, the time md5sum took fed by xargs
# in md5sum_us.
make_files() {  # count
  local count=$1
  mkdir "$work/files"
  head -c $((count * 1024)) /dev/urandom |
    (cd "$work/files" && split -b 1024 -a 6 -d --additional-suffix=.bin - zembrik-big-drop-file-)
  printf "$work/files/zembrik-big-drop-file-%06d.bin\n" $(seq 0 $((count - 1))) >"$work/paths"
  now_us
  local start=$now
  xargs -d '\n' md5sum <"$work/paths" >"$work/md5sum"
  now_us
  md5sum_us=$((now - start))
  [ "$(wc -l <"$work/md5sum")" -eq "$count" ] || fail "md5sum did not list every file"
  [ "$(cut -d' ' -f1 "$work/md5sum" | sort -u | wc -l)" -eq "$count" ] || fail "two files share contents"
}

# The program's window, once it is mapped: main, its top left corner mx and
# my, and listing_x and listing_y, a point in its listing.
main_window() {
  wait_until 30 has_window "$main_pid" || fail "no main window"
  main=$(visible_window "$main_pid")
  eval "$(x getwindowgeometry --shell "$main" | grep -E '^[XY]=')"
  mx=$X my=$Y
  listing_x=$((mx + 260)) listing_y=$((my + 140))
  ((mx >= 20)) || fail "the window is at the screen's left edge; the drag comes from the left"
}

accepted() { grep -q '^over target: copy$' "$work/drag_source.log"; }
# The drag of a large selection: press on the drag source, move in steps to
# just left of the window, step onto the point, rest until the source says
# the window accepts (at most the patience).
drag_over() {  # x, y
  local x1=$1 y1=$2 step entered_at
  x mousemove 100 50 mousedown 1
  sleep 0.3
  for step in 1 2 3 4 5; do
    x mousemove $((100 + (mx - 20 - 100) * step / 5)) $((50 + (y1 - 50) * step / 5))
    sleep 0.1
  done
  now_us
  entered_at=$now
  x mousemove "$x1" "$y1"
  until accepted; do
    now_us
    ((now - entered_at < patience * 1000000)) || break
    nap 0.01
  done
  now_us
  local answer
  answer=$(seconds $((now - entered_at)))
  if accepted; then
    echo "the window accepted the drag ${answer} s after the pointer came onto it"
  else
    echo "the window had not accepted the drag ${answer} s after the pointer came onto it"
  fi
}
# Lets go: drop_at is the moment xdotool has sent the release and ended
# (taken before it starts, the drop would count its start-up too, 20 to 160 ms
# on a loaded machine), outcome the drag's.
release_drop() {
  local before
  before=$(wc -l <"$work/drag_outcome")
  x mouseup 1
  now_us
  drop_at=$now
  wait_until 60 test "$(wc -l <"$work/drag_outcome")" -gt "$before" || fail "the drag never ended"
  outcome=$(tail -n1 "$work/drag_outcome")
}

# CPU time of all the program's threads so far, into cpu, in nanoseconds.
cpu_now() {
  local f t rest
  cpu=0
  for f in /proc/"$main_pid"/task/*/schedstat; do
    read -r t rest 2>/dev/null <"$f" && cpu=$((cpu + t))  # a thread may end meanwhile
  done
  return 0
}
# The clipboard's text into $work/clipboard; true once it is no longer the mark.
copied() {
  timeout 60 xclip -o -selection clipboard -t UTF8_STRING >"$work/clipboard" 2>/dev/null &&
    [ "$(head -c 21 "$work/clipboard")" != zembrik-big-drop-mark ]
}
# The listing, copied as a person does (a click into it, then keys that select
# it all and copy), into $work/listing, a CR before a line's end taken off.
# The clipboard holds a mark first, so that the copy is known to be done once
# the mark is gone.
copy_whole_listing() {  # keys
  printf zembrik-big-drop-mark | xclip -i -selection clipboard >/dev/null 2>&1
  x windowfocus --sync "$main"
  x mousemove "$listing_x" "$listing_y" click 1
  sleep 0.2  # the click settles first: under Wine it may trail the keys
  x key "$@"
  wait_until 60 copied || fail "the listing was not copied"
  sed 's/\r$//' "$work/clipboard" >"$work/listing"
}
rows_listed() { echo $(($(wc -l <"$work/listing") - 2)); }

# Waits for the drop's rows, told from outside the program: it has been
# working (CPU time of all its threads, read from /proc every 20 ms) and has
# then been idle for half a second; then the listing is copied, again while
# rows are missing. A sample counts as work from the given share of one core
# (a caret's blink stays below it). busy_at: the end of the last sample of
# work, which the last row came no later than; end_gap_us: that sample's
# length, the precision of the end.
wait_for_rows() {  # count, seconds at most, percent of one core
  local count=$1 limit=$2 percent=$3 last_cpu last_sample previous_rows
  busy_at=$drop_at end_gap_us=0
  cpu_now
  last_cpu=$cpu last_sample=$drop_at
  rows=-1
  while :; do
    nap 0.02
    cpu_now
    now_us
    if ((100 * (cpu - last_cpu) >= 1000 * percent * (now - last_sample))); then
      busy_at=$now end_gap_us=$((now - last_sample))
    fi
    last_cpu=$cpu last_sample=$now
    alive "$main_pid" || fail "the program ended during the drop"
    ((now - drop_at < limit * 1000000)) || fail "$limit s after the drop the rows are not all listed"
    ((now - busy_at >= 500000)) || continue
    previous_rows=$rows
    copy_listing
    rows=$(rows_listed)
    ((rows == count)) && return 0
    # The copy is the program's work too; the drop's work is what follows it.
    cpu_now
    now_us
    last_cpu=$cpu last_sample=$now
    if ((rows == previous_rows && now - busy_at >= 10000000)); then
      fail "the listing stays at $rows of $count rows with the program idle"
    fi
  done
}
