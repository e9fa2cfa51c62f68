#!/usr/bin/env bash
# One real drag of 100,000 files onto the program's window, as a person drops a
# large selection from a file manager: the window accepts the drag, and every
# file gets its row, numbered in the drag's order, with md5sum's digest and its
# path. While the pointer only moves over the window, the window must answer
# from the drag's announced types, without fetching the list (over 6 MB here):
# each fetch holds up its answer, and a drop released before the answer comes
# is refused by the dragging program.
# The time from the drop to the last row is reported beside one md5sum fed by
# xargs over the same files in the same run (a report, not a bar).
#   big_drop_e2e.sh <program> <drag_source> <shots dir> [files]   (under xvfb-run -a)
# The files are 1 KiB each, of random contents, on a memory file system where
# there is one (writing and deleting 100,000 files on disk costs more than the
# rest of the test). A screenshot after the drop goes to <shots dir>.
#
# When the rows are all there is told from outside the program: it has been
# working (CPU time of all its threads, read from /proc) and has then been
# idle; the last row came no later than the end of its last busy moment, and a
# copy of the listing through the clipboard, taken while it is idle, proves it.
set -eEuo pipefail
program=$1 drag_source=$2 shots=$3 count=${4:-100000}

# How long a person rests over the window for the cursor to say "copy" before
# letting go; a small drop is answered within milliseconds.
patience=3
started=$SECONDS
parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
work=$(mktemp -d -p "$parent")
. "$(dirname "$0")/lib.sh"
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}" >&2; grep -v '^data requested$' "$log" | tail -n 20 >&2; }
  done
  exit 1
}
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR
now_us() { now=${EPOCHREALTIME/./}; }  # the time into now, in microseconds
seconds() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1e6 }'; }

# ---- The files, and md5sum's answer for them
mkdir "$work/files"
head -c $((count * 1024)) /dev/urandom |
  (cd "$work/files" && split -b 1024 -a 6 -d --additional-suffix=.bin - zembrik-big-drop-file-)
printf "$work/files/zembrik-big-drop-file-%06d.bin\n" $(seq 0 $((count - 1))) >"$work/paths"
now_us
md5sum_start=$now
xargs -d '\n' md5sum <"$work/paths" >"$work/md5sum"
now_us
md5sum_us=$((now - md5sum_start))
[ "$(wc -l <"$work/md5sum")" -eq "$count" ] || fail "md5sum did not list every file"
[ "$(cut -d' ' -f1 "$work/md5sum" | sort -u | wc -l)" -eq "$count" ] || fail "two files share contents"
# md5sum prints "digest  path"; the listing has "N<tab>DIGEST<tab>path".
LC_ALL=C awk '{ printf "%d\t%s\t%s\n", NR, toupper(substr($0, 1, 32)), substr($0, 35) }' "$work/md5sum" >"$work/expected"
cut -f3 "$work/expected" | cmp -s - "$work/paths" || fail "md5sum's paths are not the drag's"
files_made=$SECONDS

# ---- The program (the built executable), with a private runtime folder for
# its instance counter, and the drag source offering every path
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 0700 "$XDG_RUNTIME_DIR"
"$program" >"$work/main.log" 2>&1 &
main_pid=$!
pids+=("$main_pid")
wait_until 30 has_window "$main_pid" || fail "no main window"
main=$(visible_window "$main_pid")
eval "$(x getwindowgeometry --shell "$main" | grep -E '^[XY]=')"
mx=$X my=$Y
listing_x=$((mx + 260)) listing_y=$((my + 140))
((mx >= 20)) || fail "the window is at the screen's left edge; the drag comes from the left"

"$drag_source" --list "$work/paths" >"$work/drag_outcome" 2>"$work/drag_source.log" &
pids+=($!)
wait_until 60 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"
uri_bytes=$(sed -n 's/^offering [0-9]* paths, \([0-9]*\) bytes.*/\1/p' "$work/drag_source.log")
data_requests() { grep -c '^data requested$' "$work/drag_source.log" || true; }
accepted() { grep -q '^over target: copy$' "$work/drag_source.log"; }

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
# The listing, copied as a person does (click into it, Ctrl+A, Ctrl+C), into
# $work/listing. The clipboard holds a mark first, so that the copy is known
# to be done once the mark is gone.
copy_listing() {
  printf zembrik-big-drop-mark | xclip -i -selection clipboard >/dev/null 2>&1
  x windowfocus --sync "$main"
  x mousemove "$listing_x" "$listing_y" click 1
  x key ctrl+a ctrl+c
  wait_until 60 copied || fail "the listing was not copied"
  sed 's/\r$//' "$work/clipboard" >"$work/listing"
}
rows_listed() { echo $(($(wc -l <"$work/listing") - 2)); }

# ---- The drag: press on the source, move in steps to just left of the
# window, step onto the listing, rest until the source says the window accepts
# (at most the patience), let go.
x mousemove 100 50 mousedown 1
sleep 0.3
for step in 1 2 3 4 5; do
  x mousemove $((100 + (mx - 20 - 100) * step / 5)) $((50 + (listing_y - 50) * step / 5))
  sleep 0.1
done
now_us
entered_at=$now
x mousemove "$listing_x" "$listing_y"
until accepted; do
  now_us
  ((now - entered_at < patience * 1000000)) || break
  sleep 0.01
done
now_us
answer=$(seconds $((now - entered_at)))
if accepted; then
  echo "the window accepted the drag ${answer} s after the pointer came onto it"
else
  echo "the window had not accepted the drag ${answer} s after the pointer came onto it"
fi
sleep 0.2
fetched_while_over=$(data_requests)
now_us
drop_at=$now
x mouseup 1
wait_until 60 grep -q . "$work/drag_outcome" || fail "the drag never ended"
outcome=$(head -n1 "$work/drag_outcome")
[ "$outcome" = copy ] || fail "the drop of $count paths was refused (drag outcome: $outcome;" \
  "the window fetched the list $fetched_while_over times while the pointer moved over it)"

# ---- Wait for the rows: the program busy, then idle for half a second, then
# the listing copied; again while rows are missing.
busy_at=$drop_at
cpu_now
last_cpu=$cpu last_sample=$drop_at
rows=-1
while :; do
  sleep 0.02
  cpu_now
  now_us
  # Busy: at least a fifth of one core over the sample.
  ((5 * (cpu - last_cpu) >= 1000 * (now - last_sample))) && busy_at=$now
  last_cpu=$cpu last_sample=$now
  alive "$main_pid" || fail "the program ended during the drop"
  ((now - busy_at >= 500000)) || continue
  previous_rows=$rows
  copy_listing
  rows=$(rows_listed)
  ((rows == count)) && break
  # The copy is the program's work too; the drop's work is what follows it.
  cpu_now
  now_us
  last_cpu=$cpu last_sample=$now
  if ((rows == previous_rows && now - busy_at >= 10000000)); then
    fail "the listing stays at $rows of $count rows with the program idle"
  fi
  ((now - drop_at < 600000000)) || fail "600 s after the drop the listing has $rows of $count rows"
done
drop_us=$((busy_at - drop_at))
fetched_for_drop=$(($(data_requests) - fetched_while_over))

# ---- Every row: the header, then N, the digest and the path of each file in
# the drag's order.
rule=$(printf '─%.0s' $(seq 45))
[ "$(sed -n 1p "$work/listing")" = $'序号\tMD5\t\t\t\t\t文件' ] || fail "header: $(sed -n 1p "$work/listing")"
[ "$(sed -n 2p "$work/listing")" = "$rule" ] || fail "rule line: $(sed -n 2p "$work/listing")"
if ! tail -n +3 "$work/listing" | diff "$work/expected" - >"$work/diff"; then
  echo "first differences (expected <, listed >):" >&2
  head -n 20 "$work/diff" >&2
  fail "the rows differ from md5sum's digests of the dropped files"
fi

# The window as it is after the drop: a click ends the copy's selection.
x mousemove "$listing_x" "$listing_y" click 1
x mousemove 1100 900
sleep 0.3
import -window root "$shots/e2e_big_drop.png"

# ---- Exit ends the program.
x mousemove $((mx + 487)) $((my + 294)) click 1
wait_until 60 not alive "$main_pid" || fail "Exit did not end the program"
status=0
wait "$main_pid" || status=$?
((status < 128)) || fail "the program ended by signal $((status - 128))"
! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/main.log" >&2 || fail "sanitizer report"

echo "big drop: $count files of 1 KiB, $uri_bytes bytes of text/uri-list in one drag: every row right"
echo "requests for the list: $fetched_while_over while the pointer moved over the window," \
  "$fetched_for_drop for the drop"
echo "drop to last row: $(seconds "$drop_us") s; md5sum fed by xargs: $(seconds "$md5sum_us") s;" \
  "ratio $(awk -v a="$drop_us" -v b="$md5sum_us" 'BEGIN { printf "%.2f", a / b }') (a report, no bar)"
echo "test time: $((SECONDS - started)) s, of which making the files and md5sum $((files_made - started)) s"
((fetched_while_over == 0)) ||
  fail "the window fetched the ${uri_bytes}-byte list $fetched_while_over times while the pointer only moved" \
    "over it; it must answer from the drag's types and fetch the list for the drop alone"
