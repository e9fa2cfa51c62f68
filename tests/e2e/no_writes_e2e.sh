#!/usr/bin/env bash
# The program writes no file but its instance counter: a whole session as a
# person has it (two drops, a file picked in the Open dialog, the About box,
# Clear, Exit) with a fresh home, fresh XDG folders and a private /tmp, every
# entry in them listed before and after; any entry made, changed or removed
# other than the counter fails the test.
#   no_writes_e2e.sh <program> <drag_source> <scratch parent> [<runtime case>]   (under xvfb-run -a)
# The runtime case: --without-runtime-dir starts the program without
# XDG_RUNTIME_DIR (nor the other XDG variables), as from a plain ssh shell or
# a service; --with-unusable-runtime-dir names a folder others may enter (as
# unusable as another user's after su). The counter's place is then its
# private folder in /tmp, which may be made, and nothing else (no Qt runtime
# folder).
# The program sees its own /tmp, a folder of the test's, in place of the real
# one: so the scratch folder is made in <scratch parent>, or in /var/tmp
# when that lies under /tmp (a checkout in /tmp), and the program runs from a
# copy in it.
set -eEuo pipefail
drag_source=$2 runtime_case=${4:-} parent=$(realpath "$3")
case "$parent/" in /tmp/*) parent=/var/tmp ;; esac
work=$(mktemp -d "$parent/no_writes.XXXXXX")
program=$work/$(basename "$1")
cp "$1" "$program"
. "$(dirname "$0")/lib.sh"
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/logs/*.log; do [ -s "$log" ] && { echo "--- ${log##*/}" >&2; cat "$log" >&2; }; done
  exit 1
}
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR
[ -x "$program" ] || fail "no program $program"
mkdir "$work/logs" "$work/files"

# A session bus, as on a desktop, started with the real home: the session's
# services are the desktop's, not the program's. Its socket lies outside /tmp.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >"$work/logs/bus.log" 2>&1 &
pids+=($!)
wait_until 10 test -S "$work/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus QT_QPA_PLATFORM=xcb

# The files the session reads; a name the Open dialog gets typed is ASCII.
printf 'zembrik picked\n' >"$work/files/picked.txt"
printf 'zembrik dropped\n' >"$work/files/数据 file.txt"
mkdir "$work/files/一个 folder"
dropped=("$work/files/数据 file.txt" "$work/files/一个 folder")
picked=$work/files/picked.txt

# Fresh places for everything a program may keep: home, the XDG folders, /tmp.
fresh=$work/fresh
export HOME=$fresh/home XDG_CONFIG_HOME=$fresh/config XDG_CACHE_HOME=$fresh/cache XDG_DATA_HOME=$fresh/data \
       XDG_STATE_HOME=$fresh/state XDG_RUNTIME_DIR=$fresh/runtime TMPDIR=$fresh/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$TMPDIR"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# The program's /tmp is $TMPDIR, mounted over /tmp in a mount namespace of
# its own (as root, else in a user namespace). X is reached through its
# abstract socket; the X authority file moves out of xvfb-run's folder in /tmp.
cp "${XAUTHORITY:?}" "$work/xauthority"
in_private_tmp=(sh -c 'mount --bind "$0" /tmp && exec "$@"' "$TMPDIR")
if unshare --mount -- "${in_private_tmp[@]}" true 2>/dev/null; then
  in_private_tmp=(unshare --mount -- "${in_private_tmp[@]}")
elif unshare --map-root-user --mount -- "${in_private_tmp[@]}" true 2>/dev/null; then
  in_private_tmp=(unshare --map-root-user --mount -- "${in_private_tmp[@]}")
else
  echo "no mount namespace here: /tmp itself is not watched, only TMPDIR" >&2
  [ -z "$runtime_case" ] || exit 77  # skipped: the program's /tmp is what this case watches
  in_private_tmp=()
fi
# Where the counter may be made: the runtime folder, or without a usable one
# the counter's private folder in (the program's) /tmp, that folder included.
counter_dir=$XDG_RUNTIME_DIR allowed_folder=
program_env=()
case $runtime_case in
  --without-runtime-dir)  # nor any other XDG folder: their defaults are in the fresh home
    program_env=(env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME) ;;
  --with-unusable-runtime-dir)  # the program's alone: the helpers keep theirs
    mkdir -m 0755 "$fresh/shared-runtime"
    program_env=(env XDG_RUNTIME_DIR="$fresh/shared-runtime") ;;
esac
if [ -n "$runtime_case" ]; then
  counter_dir=$TMPDIR/zembrik-$(id -u) allowed_folder="$counter_dir d"
fi

# Every entry under the fresh folders and the read files: a file with its
# size and modification time, a folder by its name alone (what changes in it
# is an entry of its own). The counter is the one entry allowed to appear.
listing() {
  find "$fresh" "$work/files" -mindepth 1 \( -type d -printf '%p %y\n' \) -o -printf '%p %y %s %T@\n' |
    grep -v -e "^$counter_dir/instance-count-[0-9a-f]*-[0-9a-f]* f " -e "^${allowed_folder:-//}\$" | sort
}
listing >"$work/before"

XAUTHORITY=$work/xauthority "${program_env[@]}" "${in_private_tmp[@]}" "$program" >"$work/logs/main.log" 2>&1 &
main_pid=$!
pids+=("$main_pid")
wait_until 30 has_window "$main_pid" || fail "no main window"
main=$(visible_window "$main_pid")
eval "$(x getwindowgeometry --shell "$main" | grep -E '^[XY]=')"
mx=$X my=$Y
button() {  # x of the button's centre in the window: Browse 325, Clear 408, Exit 487
  x mousemove $((mx + $1)) $((my + 294)) click 1
}
listing_is() {  # rows expected, what
  x windowfocus --sync "$main"
  x mousemove $((mx + 260)) $((my + 140)) click 1
  x key ctrl+a ctrl+c
  sleep 0.3
  # each row's last field, its path
  [ "$(clipboard | tail -n +3 | awk -F'\t' '{ print $NF }')" = "$1" ] || fail "$2: listing $(clipboard)"
}
two_rows=$(printf '%s\n' "${dropped[@]}")

# Two drops, onto the listing and onto the buttons' row.
"$drag_source" "${dropped[@]}" >"$work/drag_outcome" 2>"$work/logs/drag_source.log" &
pids+=($!)
wait_until 20 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"
drag_to $((mx + 260)) $((my + 140))
wait_until 10 drops_accepted 1 || fail "first drop not accepted"
drag_to $((mx + 325)) $((my + 294))
wait_until 10 drops_accepted 2 || fail "second drop not accepted"
listing_is "$two_rows"$'\n'"$two_rows" "after two drops"

# Browse: the Open dialog comes up over the window; a path typed into it and
# Enter pick that file.
button 325
# Another top-level window of the program (its native child windows are not).
other_window() { [ -n "$(x search --onlyvisible --maxdepth 1 --pid "$main_pid" | grep -vx "$main")" ]; }
wait_until 10 other_window || fail "no Open dialog"
# Typed only once the dialog has the keyboard (a slow start, under a
# sanitizer, gave its first letters to the main window).
open_dialog=$(x search --onlyvisible --maxdepth 1 --pid "$main_pid" | grep -vx "$main" | head -n1)
x windowfocus --sync "$open_dialog"
sleep 0.5
x type --delay 20 "$picked"
x key Return
wait_until 10 not other_window || fail "the Open dialog stayed up"
listing_is "$two_rows"$'\n'"$two_rows"$'\n'"$picked" "after the pick"

# The window menu's About box, closed by Esc.
x key alt+space
sleep 0.3
x key a
wait_until 10 other_window || fail "no About box"
sleep 0.3
x key Escape
wait_until 10 not other_window || fail "Esc did not close the About box"

button 408
listing_is "" "after Clear"
button 487
wait_until 10 not alive "$main_pid" || fail "Exit did not end the program"
exited_cleanly "$main_pid" "the program (Exit)"

listing >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/diff"; then
  sed -n 's/^> /made or changed: /p; s/^< /gone or changed: /p' "$work/diff" >&2
  fail "the session left traces besides the instance counter"
fi
ls "$counter_dir"/instance-count-* >/dev/null || fail "no instance counter in $counter_dir"
echo "no writes${runtime_case:+ ($runtime_case)}: drops, Open dialog, About, Clear, Exit;" \
     "only the instance counter is new"
