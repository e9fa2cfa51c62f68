#!/usr/bin/env bash
# The Windows program under Wine, used as a person would on an X display with
# no window manager: real drags from a native X client, keys and clicks
# through xdotool, the listing read back through the clipboard.
#   wine_e2e.sh <ZembrikMD5.exe> <drag_source> <shots dir>   (under xvfb-run -a)
# Wine's settings come from the environment (scripts/windows-env.sh: the
# private WINEPREFIX, its prefix made by wine_prefix). The test runs its own
# wineserver on this display and stops it at the end. Screenshots of the main
# window with rows, a dropped System32 file's row, the window menu, the About
# box and the refusal box go to <shots dir>. A Browse types a name ending in a dot into the Open dialog.
# WINE_E2E_SLOWDOWN (a whole number, 1 by default) multiplies every wait for
# the program: 32-bit Wine through qemu-i386 is slower.
# By hand, from the repository's top, after scripts/build-windows.sh:
#   . scripts/windows-env.sh; wine_prefix
#   xvfb-run -a -s "-screen 0 1024x768x24" tests/e2e/wine_e2e.sh \
#     build/windows/ZembrikMD5.exe build/release/tests/e2e/drag_source build/windows/e2e
set -eEuo pipefail
exe=$(realpath "$1") drag_source=$(realpath "$2") shots=$3
early_fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$exe" ] || early_fail "no program $1"
[ -x "$drag_source" ] || early_fail "no drag source $2 (the Linux build's tests/e2e/drag_source)"
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || early_fail "no Wine prefix (source scripts/windows-env.sh, run wine_prefix)"
[ -n "${DISPLAY:-}" ] || early_fail "no X display (run under xvfb-run -a)"
mkdir -p "$shots"
rm -f "$shots/wine_e2e_failure.png"
# Wine reads Unix file names in the locale's character set; the names here are UTF-8.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

work=$(mktemp -d)
. "$(dirname "$0")/lib.sh"
slow=${WINE_E2E_SLOWDOWN:-1}
# A file in System32 with a 32-bit twin of other bytes in SysWOW64, where
# 64-bit Windows redirects a 32-bit program's System32 paths.
windows_dir=$WINEPREFIX/drive_c/windows
probe=zz_zembrik_e2e_probe.txt
before_wait() {
  wineserver -k 2>/dev/null || true
  rm -f "$windows_dir/system32/$probe" "$windows_dir/syswow64/$probe"
}
fail() {
  local log
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }; done
  import -window root "$shots/wine_e2e_failure.png" 2>/dev/null && echo "screen at the failure: $shots/wine_e2e_failure.png" >&2
  exit 1
}
# A command that fails in a subshell (a command substitution, a pipeline's
# part) is reported where its failure reaches this shell, if it does: a
# polled condition may fail in its subshells many times.
trap '((BASH_SUBSHELL)) || fail "line $LINENO: $BASH_COMMAND"' ERR
# The mapped window of a process with this exact name, or nothing.
window_named() {  # pid, name
  local w
  for w in $(x search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$(x getwindowname "$w" 2>/dev/null)" = "$2" ] && { echo "$w"; return 0; }
  done
  return 1
}
has_window_named() { window_named "$@" >/dev/null; }
names_of() {  # pid: the names of its mapped windows, quoted, for a message
  local w
  for w in $(x search --onlyvisible --pid "$1" 2>/dev/null || true); do printf "'%s' " "$(x getwindowname "$w" 2>/dev/null || true)"; done
}
# Wine's menus are the process's only unnamed windows.
menu_open() {  # pid
  local w
  for w in $(x search --onlyvisible --pid "$1" 2>/dev/null); do
    [ -z "$(x getwindowname "$w" 2>/dev/null)" ] && return 0
  done
  return 1
}

# One file dragged onto the listing by a drag source of its own, in place of
# the one before; the drop accepted.
drop_alone() {  # path
  kill "$drag_pid"
  wait_until $((10 * slow)) not x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "the drag source before stayed"
  "$drag_source" "$1" >"$work/drag_outcome" 2>"$work/drag_source.log" &
  drag_pid=$!
  pids+=("$drag_pid")
  wait_until $((20 * slow)) x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"
  drag_to $((mx + 260)) $((my + 140))
  wait_until $((10 * slow)) grep -qx copy "$work/drag_outcome" || fail "drop of $1 not accepted: $(cat "$work/drag_outcome")"
  sleep 0.5
}

# Browse, a name typed into the Open dialog, Enter: the dialog gone.
browse_to() {  # name as typed
  x mousemove $((mx + mw * 325 / 521)) $((my + mh - 18)) click 1
  wait_until $((10 * slow)) has_window_named "$main_pid" Open ||
    fail "Browse opened no Open dialog (windows: $(names_of "$main_pid"))"
  local open
  open=$(window_named "$main_pid" Open)
  x windowfocus --sync "$open"
  sleep 0.3
  x type --delay 10 "$1"
  x key Return
  wait_until $((10 * slow)) not has_window_named "$main_pid" Open || fail "the Open dialog stayed"
}

copy_listing() {  # keys that select within the listing
  x windowfocus --sync "$main"
  x mousemove $((mx + 260)) $((my + 140)) click 1
  sleep 0.2
  x key "$@" ctrl+c
  sleep 0.3
}
expect_clipboard() {  # expected text, what
  if ! diff <(printf '%s' "$1") <(clipboard) >"$work/diff"; then
    cat "$work/diff" >&2
    fail "$2"
  fi
}
expect_listing() {  # expected text, what
  copy_listing ctrl+Home ctrl+shift+End
  expect_clipboard "$1" "$2"
}

# Files with known bytes, a folder, a missing path and a Korean name, as the
# drops offer them and as Wine names them on its Z: drive.
mkdir -p "$work/files/一个 folder"
printf 'zembrik under wine\n' >"$work/files/数据 file.txt"
printf '한국어 파일\n' >"$work/files/한국어.txt"
paths=("$work/files/数据 file.txt" "$work/files/一个 folder" "$work/files/missing 文件.txt" "$work/files/한국어.txt")
dos() { printf 'Z:%s' "${1//\//\\}"; }
digest() { md5sum "$1" | cut -d' ' -f1 | tr a-f A-F; }
rule=$(printf '─%.0s' $(seq 45))
header=$(printf '序号\tMD5\t\t\t\t\t文件\n%s\n' "$rule")
rows() {  # first row number
  printf '%d\t%s\t%s\n' "$1" "$(digest "${paths[0]}")" "$(dos "${paths[0]}")"
  printf '%d\t文件夹\t\t\t\t\t%s\n' $(($1 + 1)) "$(dos "${paths[1]}")"
  printf '%d\t读取文件错误\t\t\t\t%s\n' $(($1 + 2)) "$(dos "${paths[2]}")"
  printf '%d\t%s\t%s\n' $(($1 + 3)) "$(digest "${paths[3]}")" "$(dos "${paths[3]}")"
}

# A Wine server of this test's own: Wine's services, the desktop among them,
# keep the display they were started on, and the program's windows go there.
# They are started apart, with output that leads nowhere, so that they do not
# hold this script's output open.
wineserver -k 2>/dev/null || true
wineserver -p
wineboot </dev/null >/dev/null 2>&1

# Start: the main window appears with its title.
wine "$exe" >"$work/main.log" 2>&1 &
main_pid=$!
pids+=("$main_pid")
wait_until $((30 * slow)) has_window_named "$main_pid" KestovaMD5生成器 || fail "no window 'KestovaMD5生成器' (windows of the process: $(names_of "$main_pid"))"
main=$(window_named "$main_pid" KestovaMD5生成器)
eval "$(x getwindowgeometry --shell "$main" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
mx=$X my=$Y mw=$WIDTH mh=$HEIGHT

# Two drops of the four items: onto the buttons row (the Browse button, its
# place scaled from the window's 521 px width; 18 px above the bottom), then
# onto the listing. Each drop is accepted as a copy.
"$drag_source" "${paths[@]}" >"$work/drag_outcome" 2>"$work/drag_source.log" &
drag_pid=$!
pids+=("$drag_pid")
wait_until $((20 * slow)) x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no drag source"
drag_to $((mx + mw * 325 / 521)) $((my + mh - 18))
wait_until $((10 * slow)) grep -qx copy "$work/drag_outcome" || fail "first drop not accepted: $(cat "$work/drag_outcome")"
drag_to $((mx + 260)) $((my + 140))
wait_until $((10 * slow)) drops_accepted 2 || fail "second drop not accepted: $(cat "$work/drag_outcome")"
sleep 0.5
import -window root "$shots/wine_main.png"
expect_listing "$header"$'\n'"$(rows 1)"$'\n'"$(rows 5)"$'\n' "rows after two drops"
# The control itself ends its lines with CR LF (its only line break): the
# third line alone is the first row.
copy_listing ctrl+Home Down Down shift+End
expect_clipboard "$(rows 1 | sed -n 1p)" "the listing's third line is not the first row alone"

# Enter, with the focus in the listing, presses Clear (the default button).
x key Return
expect_listing "$header"$'\n' "listing after Enter"

# Browse to a name that ends in a dot, beside the same name without it, typed
# into the Open dialog: the row names it and shows its own digest.
printf 'plain\n' >"$work/files/same"
printf 'with a dot\n' >"$work/files/same."
browse_to "$(dos "$work/files/same.")"
browsed=$(printf '1\t%s\t%s' "$(digest "$work/files/same.")" "$(dos "$work/files/same.")")
expect_listing "$header"$'\n'"$browsed"$'\n' "Browse to same. beside same"
# Dropped: a file named like a device. (Wine's drop takes trailing dots and
# spaces off a name itself, before the program sees it; the shell of Windows
# passes them.)
printf 'not a device\n' >"$work/files/CON"
drop_alone "$work/files/CON"
odd=$(printf '2\t%s\t%s' "$(digest "$work/files/CON")" "$(dos "$work/files/CON")")
expect_listing "$header"$'\n'"$browsed"$'\n'"$odd"$'\n' "a dropped CON"
x key Return

# Dropped: a file of System32 (Wine names it C:\windows\system32\..., as the
# shell of 64-bit Windows does) gets its own digest, not its SysWOW64 twin's,
# from the 32-bit program too.
if [ -d "$windows_dir/syswow64" ]; then
  printf 'System32 bytes\n' >"$windows_dir/system32/$probe"
  printf 'SysWOW64 bytes\n' >"$windows_dir/syswow64/$probe"
  drop_alone "$windows_dir/system32/$probe"
  system32=$(printf '1\t%s\tC:\\windows\\system32\\%s' "$(digest "$windows_dir/system32/$probe")" "$probe")
  import -window root "$shots/wine_system32.png"
  expect_listing "$header"$'\n'"$system32"$'\n' "a dropped System32 file"
  # Picked in the Open dialog (whose own view of System32 a 32-bit program's
  # redirection decides): the row names what the dialog returned, and its
  # cell is what that name opens, System32's file.
  browse_to "C:\\windows\\system32\\$probe"
  expect_listing "$header"$'\n'"$system32"$'\n'"${system32/#1/2}"$'\n' "a System32 file picked in the Open dialog"
  x key Return
fi

# The window menu: Alt+Space; its last item is the program's About (Wine's
# own "About Wine" takes the A access key), reached with Up.
x key alt+space
wait_until $((10 * slow)) menu_open "$main_pid" || fail "Alt+Space opened no window menu"
sleep 0.3
import -window root "$shots/wine_menu.png"
x key Up Return
wait_until $((10 * slow)) has_window_named "$main_pid" 关于DU5zido || fail "no About box"
sleep 0.3
import -window root "$shots/wine_about.png"
x key Escape
wait_until $((10 * slow)) not has_window_named "$main_pid" 关于DU5zido || fail "Esc did not close the About box"

# A second start of the same file is refused with a box; Enter ends it.
wine "$exe" >"$work/second.log" 2>&1 &
second_pid=$!
pids+=("$second_pid")
wait_until $((30 * slow)) has_window "$second_pid" || fail "no refusal box from a second start"
box=$(visible_window "$second_pid")
[ "$(x getwindowname "$box")" = ZembrikMD5 ] || fail "refusal box caption '$(x getwindowname "$box")', expected 'ZembrikMD5'"
sleep 0.3
import -window root "$shots/wine_refusal.png"
x windowfocus --sync "$box"
x key Return
wait_until $((10 * slow)) not alive "$second_pid" || fail "Enter did not end the refused start"
exited_cleanly "$second_pid" "the refused start"
alive "$main_pid" || fail "the first instance ended with the refused start"

# Esc ends the program, with exit code 0.
x windowfocus --sync "$main"
x key Escape
wait_until $((5 * slow)) not alive "$main_pid" || fail "Esc did not end the program"
exited_cleanly "$main_pid" "the program (Esc)"
echo "Wine end to end: drops, copy, Clear, Browse, window menu, About, refused start, Esc"
