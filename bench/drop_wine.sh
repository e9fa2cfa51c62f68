#!/usr/bin/env bash
# A real drag of many files of 1 KiB onto ZembrikMD5.exe under Wine, against
# bench/digest_files_win32.cpp, a windowless Win32 program that opens, reads
# and digests the same files one by one with the same engine, in the same
# prefix and wineserver. Rounds alternate the two: a fresh program, one drag
# of every file from the Linux build's drag source, the time from the drop to
# the last row, every row checked against md5sum; then the yardstick, its
# digests checked too. Medians and their ratio drop / yardstick (the bar is 2).
#   bench/drop_wine.sh [files] [rounds] [windows build] [program.exe]
# (10,000 files, 3 rounds, build/windows and its program by default; build/windows32
# for the 32-bit program, another program.exe to time an older build the same way).
# Needs the Windows tree (scripts/build-windows.sh), whose program and
# yardstick are brought up to date here, and the Linux tree's drag source,
# built here if missing. It runs on an Xvfb display of its own, with the
# Windows tests' prefix and one wineserver for the run; the files are on a
# memory file system where there is one.
#
# The drop's start is the moment xdotool, which lets go of the button, has
# ended: the release is sent by then, and the drop reaches the program only
# after the drag source has answered it; xdotool's start-up (20 to 160 ms on a
# loaded machine) is not counted. The end is told from outside the program, so
# that nothing is asked of it while it works: its CPU time (all the threads of
# the process that `wine` started: a 64-bit program runs in it) is read from
# /proc every 20 ms, with no process started per sample. A sample with 5 % of
# one core or more is work: at work (a row at a time, on a loaded machine) the
# program was seen at 4 to 60 % (it waits on the Wine and X servers, which are
# not watched), idle at 0; a caret's blink costs it under 3 %. Once it has
# been idle for half a second, the listing is copied through the clipboard and
# counted, again while rows are missing. The end is that of the last sample of
# work: it includes what the program does after the last row (painting), and
# is late by at most that sample's length, printed for each round (about
# 20 ms). A drop whose rows are not all listed an hour after it fails the run.
set -eEuo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ZEMBRIK_DROP_DISPLAY:-}" ]; then  # never the session's display: the drags take its pointer
  ZEMBRIK_DROP_DISPLAY=1 exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@"
fi
count=${1:-10000} rounds=${2:-3}
display=$DISPLAY
. scripts/windows-env.sh  # the prefix and its settings, and unsets DISPLAY
export DISPLAY=$display
tree=${3:-$windows_build}
program=${4:-$tree/ZembrikMD5.exe}
reference=$tree/bench/digest_files_win32.exe
build_targets "$tree" ZembrikMD5 digest_files_win32
need_drag_source
wine_prefix
wine_server_up

# A person waits this long at most over the window for the cursor to say
# "copy": Wine fetches the whole list when the drag comes onto the window.
patience=60
parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
work=$(mktemp -d -p "$parent")
. tests/e2e/lib.sh
before_wait() { wineserver -k 2>/dev/null || true; }
trap '((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND"' ERR
dos() { printf 'Z:%s' "${1//\//\\}"; }
copy_listing() { copy_whole_listing ctrl+Home ctrl+shift+End ctrl+c; }  # Wine's edit has no Ctrl+A

# ---- The files, their rows as the listing shows them (N, digest, the path on
# Wine's Z: drive) and the yardstick's list of them.
make_files "$count"
LC_ALL=C awk '{ p = substr($0, 35); gsub("/", "\\", p); printf "%d\t%s\tZ:%s\n", NR, toupper(substr($0, 1, 32)), p }' \
  "$work/md5sum" >"$work/expected"
sed 's|/|\\|g; s|^|Z:|' "$work/paths" >"$work/windows_paths"
cut -f3 "$work/expected" | cmp -s - "$work/windows_paths" || fail "md5sum's paths are not the drag's"
rule=$(printf '─%.0s' $(seq 45))

# The drag source stays up for every round; its log is emptied before each
# drag (it appends), so that "over target" is that drag's.
"$drag_source" --list "$work/paths" >"$work/drag_outcome" 2>>"$work/drag_source.log" &
pids+=($!)
wait_until 60 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"

# Under Wine 8 a drag's paths (a DROPFILES, UTF-16) reach the program through
# its thread's stack: the executable's stack reserve (mingw-w64's default,
# 2 MiB) bounds the list, and a longer one is dropped silently, the window
# never accepting. With paths of about 64 characters 15,000 files pass and
# 17,000 do not; with a 16 MiB reserve 100,000 pass.
refused_by_wine() {
  local reserve list
  reserve=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/SizeOfStackReserve/ { print $2 }')
  list=$(awk '{ n += 2 * (length($0) + 1) } END { print n + 22 }' "$work/windows_paths")
  fail "the window had not accepted the drag after $patience s: Wine passes the $list bytes of" \
    "paths on the program's stack, whose reserve is $((16#$reserve)) bytes"
}

# One drop onto a fresh program: drop_us, from the drop to the last row, and
# end_gap_us, the end's precision. Every row is checked; Esc ends the program.
drop_round() {
  wine "$program" >"$work/main.log" 2>&1 &
  main_pid=$!
  pids+=("$main_pid")
  main_window
  : >"$work/drag_source.log"
  drag_over "$listing_x" "$listing_y"
  accepted || refused_by_wine
  release_drop
  [ "$outcome" = copy ] || fail "the drop of $count paths was refused (drag outcome: $outcome)"
  wait_for_rows "$count" 3600 5
  drop_us=$((busy_at - drop_at))
  [ "$(sed -n 1p "$work/listing")" = $'序号\tMD5\t\t\t\t\t文件' ] || fail "header: $(sed -n 1p "$work/listing")"
  [ "$(sed -n 2p "$work/listing")" = "$rule" ] || fail "rule line: $(sed -n 2p "$work/listing")"
  if ! tail -n +3 "$work/listing" | diff "$work/expected" - >"$work/diff"; then
    head -n 20 "$work/diff" >&2
    fail "the rows differ from md5sum's digests of the dropped files (expected <, listed >)"
  fi
  x windowfocus --sync "$main"
  x key Escape
  wait_until 30 not alive "$main_pid" || fail "Esc did not end the program"
  wait "$main_pid" || true
  unset 'pids[-1]'  # ended: its number may be another process's by the end
}

# The yardstick over the same list: reference_s, its own time for the files' loop.
reference_round() {
  wine "$reference" "$(dos "$work/windows_paths")" 2>"$work/reference.log" | tr -d '\r' >"$work/reference"
  reference_s=$(sed -n 's/^digest_files: [0-9]* files in \([0-9.]*\) s$/\1/p' "$work/reference")
  [ -n "$reference_s" ] || fail "the yardstick gave no time: $(tail -n1 "$work/reference")"
  if ! head -n -1 "$work/reference" | diff <(cut -f2,3 "$work/expected") - >"$work/diff"; then
    head -n 20 "$work/diff" >&2
    fail "the yardstick's digests differ from md5sum's (expected <, yardstick >)"
  fi
}

drop_times=() reference_times=()
for ((i = 1; i <= rounds; i++)); do
  drop_round
  reference_round
  drop_times+=("$(seconds "$drop_us" 3)") reference_times+=("$reference_s")
  echo "round $i: drop to last row ${drop_times[-1]} s (end within $((end_gap_us / 1000)) ms)," \
    "yardstick $reference_s s"
done
d=$(printf '%s\n' "${drop_times[@]}" | median)
r=$(printf '%s\n' "${reference_times[@]}" | median)
awk -v n="$count" -v d="$d" -v r="$r" 'BEGIN {
  printf "Medians over %d files of 1 KiB: drop to last row %.2f s, yardstick %.3f s; ratio drop / yardstick %.2f (bar 2)\n",
    n, d, r, d / r }'
