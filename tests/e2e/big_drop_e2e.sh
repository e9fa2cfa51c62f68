#!/usr/bin/env bash
# One real drag of 100,000 files onto the program's window, as a person drops a
# large selection from a file manager: the window accepts the drag, and every
# file gets its row, numbered in the drag's order, with md5sum's digest and its
# path. While the pointer only moves over the window, the window must answer
# from the drag's announced types, without fetching the list (over 6 MB here):
# each fetch holds up its answer, and a drop released before the answer comes
# is refused by the dragging program.
# The time from the drop to the last row is reported beside one md5sum fed by
# xargs over the same files in the same run, with the ratio (the bar is 1.5;
# the test does not fail on it: one round of each moves by a fifth with the
# machine's load).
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
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

# ---- The files, and md5sum's answer for them
make_files "$count"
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
main_window

"$drag_source" --list "$work/paths" >"$work/drag_outcome" 2>"$work/drag_source.log" &
pids+=($!)
wait_until 60 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"
uri_bytes=$(sed -n 's/^offering [0-9]* paths, \([0-9]*\) bytes.*/\1/p' "$work/drag_source.log")
data_requests() { grep -c '^data requested$' "$work/drag_source.log" || true; }
copy_listing() { copy_whole_listing ctrl+a ctrl+c; }

# ---- The drag: press on the source, move in steps to just left of the
# window, step onto the listing, rest until the source says the window accepts
# (at most the patience), let go.
drag_over "$listing_x" "$listing_y"
sleep 0.2
fetched_while_over=$(data_requests)
release_drop
[ "$outcome" = copy ] || fail "the drop of $count paths was refused (drag outcome: $outcome;" \
  "the window fetched the list $fetched_while_over times while the pointer moved over it)"

# ---- Wait for the rows: the program busy (a fifth of one core or more), then
# idle for half a second, then the listing copied; again while rows are missing.
wait_for_rows "$count" 600 20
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
exited_cleanly "$main_pid" "the program (Exit)"
! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/main.log" >&2 || fail "sanitizer report"

echo "big drop: $count files of 1 KiB, $uri_bytes bytes of text/uri-list in one drag: every row right"
echo "requests for the list: $fetched_while_over while the pointer moved over the window," \
  "$fetched_for_drop for the drop"
echo "drop to last row: $(seconds "$drop_us") s; md5sum fed by xargs: $(seconds "$md5sum_us") s;" \
  "ratio $(awk -v a="$drop_us" -v b="$md5sum_us" 'BEGIN { printf "%.2f", a / b }') (bar 1.5, reported only)"
echo "test time: $((SECONDS - started)) s, of which making the files and md5sum $((files_made - started)) s"
((fetched_while_over == 0)) ||
  fail "the window fetched the ${uri_bytes}-byte list $fetched_while_over times while the pointer only moved" \
    "over it; it must answer from the drag's types and fetch the list for the drop alone"
