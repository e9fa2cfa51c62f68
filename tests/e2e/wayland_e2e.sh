#!/usr/bin/env bash
# The installed program in a Wayland session, used as a person would: a
# headless sway (wlroots) with XWayland, the program started by the session
# (`swaymsg exec`), keys through wtype (Alt chords through the seat's own
# keyboard), the pointer, its clicks and drags through the seat's own pointer
# (see tests/e2e/seat_devices.cpp), screenshots through grim, the listing read
# back by a Wayland client (wl-paste). The session is one whose programs are told
# to use Wayland (QT_QPA_PLATFORM=wayland, as some desktops set it): the
# program still runs through XWayland, as it chooses to (see
# platform/qt/platform_choice.cpp), and its window asks the window manager
# for no minimise or maximise button.
#   wayland_e2e.sh <cmake> <build dir> <drag_source> <seat_devices> <shots dir>
# sway refuses to run as root: as root the session runs as the user
# zembrik-e2e, made here if missing, in a scratch folder under /tmp that it
# can read, with copies of the program (installed there) and the helpers, so
# the checkout may be anywhere. With ZEMBRIK_WAYLAND_STARTUP_RUNS=N it also
# times N starts of the program against a plain Qt dialog in the session.
set -eEuo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --in-session ]; then
  cmake=$1 build=$2 drag_source=$3 seat_devices=$4 shots=$5
  work=$(mktemp -d /tmp/zembrik-wayland.XXXXXX)
  chmod 755 "$work"
  . "$here/lib.sh"
  "$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
  mkdir "$work/bin" "$work/session"
  cp "$drag_source" "$seat_devices" "$here/wayland_e2e.sh" "$here/lib.sh" "$work/bin/"
  startup_helpers=("$build/tests/e2e/startup_timer" "$build/tests/e2e/minimal_dialog")
  [ -z "${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" ] || cp "${startup_helpers[@]}" "$work/bin/"
  chmod -R a+rX "$work"
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    id zembrik-e2e >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin zembrik-e2e
    chown zembrik-e2e: "$work/session"
    as_user=(runuser -u zembrik-e2e --)
  fi
  # A sanitizer build's leak suppressions, where the session's user reads them.
  lsan=${LSAN_OPTIONS:-}
  if [[ $lsan =~ suppressions=([^:]+) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/bin/lsan.supp"
    lsan=${lsan/"${BASH_REMATCH[1]}"/$work/bin/lsan.supp}
  fi
  chmod -R a+rX "$work/bin"
  status=0
  "${as_user[@]}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 LSAN_OPTIONS="$lsan" \
    ZEMBRIK_WAYLAND_STARTUP_RUNS="${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" \
    "$work/bin/wayland_e2e.sh" --in-session "$work" || status=$?
  mkdir -p "$shots"
  cp "$work"/session/*.png "$shots/" 2>/dev/null || true
  exit "$status"
fi

# ---- As the session's user ---------------------------------------------------
# The screenshots go to $session; everything else is in $work, which lib.sh
# removes at the end with the processes it started.
base=$2
session=$base/session
program=$base/prefix/bin/ZembrikMD5
bin=$base/bin
work=$session/scratch
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$work/files/一个 folder"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
. "$bin/lib.sh"
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- ${log##*/}" >&2; tail -n 30 "$log" >&2; }; done
  grim "$session/wayland_failure.png" 2>/dev/null || true
  exit 1
}
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

# The compositor: one headless output, XWayland, windows with title bars, the
# drag source's window at the top left. No key bindings: every key reaches the
# programs.
cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland enable
default_border normal
for_window [title="^zembrik drag source"] floating enable, move absolute position 0 0
EOF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman QT_QPA_PLATFORM=wayland \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
sway_socket() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null; }
wait_until 30 sway_socket || fail "sway did not start"
export SWAYSOCK
SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
# Programs the session starts get its environment: take WAYLAND_DISPLAY and
# DISPLAY (XWayland's) from there.
swaymsg exec "env >$work/session.env" >/dev/null
wait_until 10 grep -q '^DISPLAY=' "$work/session.env" || fail "no XWayland display in the session"
export WAYLAND_DISPLAY DISPLAY
WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/session.env")
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/session.env")
unset XAUTHORITY

# A headless seat has no keyboard and no pointer; a person's session has both
# all along (see seat_devices.cpp). They take the commands written to
# $work/seat.
mkfifo "$work/seat"
"$bin/seat_devices" 1280 1024 <"$work/seat" >"$work/seat_devices.log" 2>"$work/seat_devices_errors.log" &
pids+=($!)
exec {seat}>"$work/seat"
wait_until 10 grep -qx ready "$work/seat_devices.log" || fail "no keyboard and pointer for the seat"

# ---- Helpers ----
# The session's windows, one a line: con id, pid, shell, focused, title.
views() {
  swaymsg -t get_tree | jq -r '.. | objects | select((.pid? // 0) > 0)
    | "\(.id) \(.pid) \(.shell) \(.focused) \(.name)"'
}
view_of() { views | awk -v pid="$1" -v name="$2" '$2 == pid && substr($0, index($0, $5)) == name { print $1 }'; }
has_view() { [ -n "$(view_of "$@")" ]; }
focused() { views | awk -v id="$1" '$1 == id && $4 == "true" { found = 1 } END { exit !found }'; }
# The compositor's focus on a window, as a person's click gives it.
focus() {  # con id
  swaymsg "[con_id=$1] focus" >/dev/null
  wait_until 5 focused "$1" || fail "window $1 did not get the focus"
}
key() { wtype "$@"; sleep 0.2; }
# A command to the seat's devices ("move X Y", "press", "release", or a chord
# of keysyms joined by +, as "Alt_L+space"), once the compositor has it.
seat_done() { grep -c done "$work/seat_devices.log" || true; }
seat_done_more_than() { [ "$(seat_done)" -gt "$1" ]; }
seat() {
  local before
  before=$(seat_done)
  echo "$1" >&"$seat"
  wait_until 5 seat_done_more_than "$before" || fail "the seat's devices did not take $1"
}
chord() { seat "$1"; sleep 0.2; }
click_at() { seat "move $1 $2"; seat press; seat release; sleep 0.2; }
# A person's drag with the seat's pointer: onto the source, press, a short
# move there (an X program starts its drag only on motion after the press
# inside its window), then over the target in steps (the drag follows
# motion), rest, release.
seat_drag() {  # from x, y, to x, y
  local step
  seat "move $(($1 - 5)) $2"
  sleep 0.2
  seat "move $1 $2"
  sleep 0.2
  seat press
  sleep 0.3
  seat "move $(($1 + 5)) $2"
  sleep 0.1
  seat "move $(($1 + 10)) $2"
  sleep 0.3
  for step in 1 2 3 4 5 6; do
    seat "move $(($1 + ($3 - $1) * step / 6)) $(($2 + ($4 - $2) * step / 6))"
    sleep 0.1
  done
  sleep 0.5
  seat release
}
shot() { sleep 0.3; grim "$session/$1"; }
# Whether the program shows a popup menu: a window of its own that the
# window manager does not manage (override-redirect).
menu_open() {
  local w
  for w in $(x search --onlyvisible --pid "$main_pid" 2>/dev/null); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
menu_closed() { ! menu_open; }
# The listing as a Wayland client pastes it, after a click into it and
# Ctrl+A, Ctrl+C; CR before a line's end taken off. The clipboard holds a
# mark first, so that the copy is known to be done once the mark is gone.
pasted() {
  timeout 5 wl-paste --no-newline >"$work/pasted" 2>/dev/null && [ "$(cat "$work/pasted")" != zembrik-mark ]
}
listing() {
  printf zembrik-mark | wl-copy
  focus "$main_view"
  click_at $((mx + 260)) $((my + 140))
  key -M ctrl -k a -k c -m ctrl
  wait_until 10 pasted || fail "the listing was not copied"
  sed 's/\r$//' "$work/pasted"
}
expect_listing() {  # expected, what
  local got want
  got=$(listing)
  want=$(printf '%s' "$1")
  [ "$got" = "$want" ] || { diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") >&2 || true; fail "$2"; }
}

printf 'zembrik wayland\n' >"$work/files/数据 file.txt"
paths=("$work/files/数据 file.txt" "$work/files/一个 folder" "$work/files/missing 文件.txt")
digest=$(md5sum "${paths[0]}" | cut -d' ' -f1 | tr a-f A-F)
rule=$(printf '─%.0s' $(seq 45))
header=$(printf '序号\tMD5\t\t\t\t\t文件\n%s' "$rule")
row() {  # number, which path
  case $2 in
    0) printf '%d\t%s\t%s' "$1" "$digest" "${paths[0]}" ;;
    1) printf '%d\t文件夹\t\t\t\t\t%s' "$1" "${paths[1]}" ;;
    2) printf '%d\t读取文件错误\t\t\t\t%s' "$1" "${paths[2]}" ;;
  esac
}
three_rows() { printf '%s\n%s\n%s' "$(row "$1" 0)" "$(row $(($1 + 1)) 1)" "$(row $(($1 + 2)) 2)"; }

# ---- Start: the session starts the program; it runs through XWayland,
# centred on the output, with its title, and asks for no minimise or
# maximise button (Motif hints: functions and decorations).
swaymsg exec "$program >$work/main.log 2>&1" >/dev/null
main_pid=
found_main() { main_pid=$(views | awk '$5 == "KestovaMD5生成器" { print $2; exit }'); [ -n "$main_pid" ]; }
wait_until 30 found_main || fail "no main window"
main_view=$(view_of "$main_pid" KestovaMD5生成器)
read -r shell < <(views | awk -v id="$main_view" '$1 == id { print $3 }')
[ "$shell" = xwayland ] || fail "the program runs on $shell, not through XWayland"
wait_until 10 has_window "$main_pid" || fail "no X window of the program"
main=$(visible_window "$main_pid")
eval "$(x getwindowgeometry --shell "$main" | grep -E '^[XYWIDTHEG]+=')"
mx=$X my=$Y
((mx + WIDTH / 2 - 640 <= 1 && 640 - mx - WIDTH / 2 <= 1)) || fail "window not centred across: x $mx, width $WIDTH"
read -r _ _ flags functions decorations _ < <(xprop -id "$main" _MOTIF_WM_HINTS | tr -d ',')
# MWM_FUNC_MINIMIZE 8, MWM_FUNC_MAXIMIZE 16; MWM_DECOR_MINIMIZE 32, MWM_DECOR_MAXIMIZE 64.
((flags & 3)) || fail "no Motif hints on the window"
((!(functions & 24) && !(decorations & 96))) ||
  fail "the window asks for minimise or maximise (functions $functions, decorations $decorations)"

# ---- A drop of three items in order from a Wayland client (the drag source
# on Qt's Wayland platform), the seat's pointer pressed on it and released
# over the listing.
swaymsg exec "QT_QPA_PLATFORM=wayland $bin/drag_source --title 'zembrik drag source (Wayland)' \
  '${paths[0]}' '${paths[1]}' '${paths[2]}' >$work/wl_drag_outcome 2>$work/wl_drag_source.log" >/dev/null
wl_source=
found_wl_source() { wl_source=$(views | awk '$3 == "xdg_shell" && /zembrik drag source/ { print $2; exit }'); [ -n "$wl_source" ]; }
wait_until 20 found_wl_source || fail "no Wayland drag source"
sleep 0.5
seat_drag 100 75 $((mx + 260)) $((my + 140))
sleep 1
# sway's bridge never tells the Wayland source that the drop is done (its
# drag does not end): the rows are the outcome.
kill "$wl_source"
expected=$header$'\n'$(three_rows 1)
expect_listing "$expected"$'\n' "rows after the drop from a Wayland client"

# ---- A drop from an X client of the session (the drag source on XWayland),
# the same pointer.
swaymsg exec "QT_QPA_PLATFORM=xcb $bin/drag_source '${paths[0]}' \
  >$work/drag_outcome 2>$work/drag_source.log" >/dev/null
wait_until 20 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no X drag source"
sleep 0.5
eval "$(x getwindowgeometry --shell "$(x search --onlyvisible --name '^zembrik drag source$' | head -n1)" |
  grep -E '^[XY]=')"
seat_drag $((X + 100)) $((Y + 50)) $((mx + 260)) $((my + 140))
wait_until 10 drops_accepted 1 || fail "the drop from the X client was not accepted: $(cat "$work/drag_outcome")"
expected+=$'\n'$(row 4 0)
shot wayland_main.png  # before the copy selects the listing
expect_listing "$expected"$'\n' "rows after the drop"

# ---- The window menu: Alt+Space, Shift+F10 (the focus on a button), the
# Menu key; Esc closes it; its About item (access key A) opens the About box,
# Esc closes that.
focus "$main_view"
key -k Tab  # from the listing to Browse: in the listing Shift+F10 opens the listing's own menu
chord Alt_L+space
wait_until 5 menu_open || fail "Alt+Space opened no window menu"
shot wayland_menu.png
key -k Escape
wait_until 5 menu_closed || fail "Esc did not close the window menu"
key -M shift -k F10 -m shift
wait_until 5 menu_open || fail "Shift+F10 opened no window menu"
key -k Escape
wait_until 5 menu_closed || fail "Esc did not close the window menu"
key -k Menu
wait_until 5 menu_open || fail "the Menu key opened no window menu"
key -k a
wait_until 10 has_view "$main_pid" 关于DU5zido || fail "no About box"
about_view=$(view_of "$main_pid" 关于DU5zido)
wait_until 5 focused "$about_view" || fail "the About box does not have the focus"
shot wayland_about.png
key -k Escape
wait_until 10 not has_view "$main_pid" 关于DU5zido || fail "Esc did not close the About box"

# ---- Browse: a click on it, a path typed into the Open dialog, Enter.
focus "$main_view"
click_at $((mx + 325)) $((my + 294))
dialog_up() { [ "$(views | awk -v pid="$main_pid" '$2 == pid' | wc -l)" -eq 2 ]; }
wait_until 10 dialog_up || fail "no Open dialog"
sleep 0.5
wtype -d 10 "${paths[0]}"
key -k Return
wait_until 10 not dialog_up || fail "the Open dialog stayed up"
expected+=$'\n'$(row 5 0)
expect_listing "$expected"$'\n' "rows after Browse"

# ---- A second start, by the session, is refused with its box; Enter ends
# it and the first goes on.
swaymsg exec "$program >$work/second.log 2>&1" >/dev/null
refused=
found_refusal() { refused=$(views | awk -v pid="$main_pid" '$5 == "ZembrikMD5" && $2 != pid { print $1 " " $2; exit }'); [ -n "$refused" ]; }
wait_until 20 found_refusal || fail "no refusal box"
read -r refused_view refused_pid <<<"$refused"
wait_until 5 focused "$refused_view" || fail "the refusal box does not have the focus"
shot wayland_refusal.png
key -k Return
wait_until 10 not alive "$refused_pid" || fail "Enter did not end the refused start"
alive "$main_pid" || fail "the first instance ended with the refused start"

# ---- Enter, the focus in the listing, presses Clear; then Tab through
# Browse and Clear to Exit, and Enter presses Exit: the program ends.
listing >/dev/null  # the focus in the listing
key -k Return
expect_listing "$header"$'\n' "listing after Enter"
key -k Tab -k Tab -k Tab
key -k Return
wait_until 10 not alive "$main_pid" || fail "Tab to Exit and Enter did not end the program"

# ---- Where the X server named cannot be reached, the program still starts,
# on Wayland; Esc ends it.
swaymsg exec "DISPLAY=:999 $program >$work/native.log 2>&1" >/dev/null
native=
found_native() { native=$(views | awk '$5 == "KestovaMD5生成器" { print $1 " " $2 " " $3; exit }'); [ -n "$native" ]; }
wait_until 30 found_native || fail "no window without an X server"
read -r native_view native_pid native_shell <<<"$native"
[ "$native_shell" = xdg_shell ] || fail "without an X server the program runs on $native_shell"
wait_until 5 focused "$native_view" || fail "the window on Wayland does not have the focus"
key -k Escape
wait_until 10 not alive "$native_pid" || fail "Esc did not end the program on Wayland"
! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work"/*.log >&2 || fail "sanitizer report"

if [ -n "${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" ]; then
  echo "start-up in the session, both through XWayland:"
  QT_QPA_PLATFORM=xcb "$bin/startup_timer" --runs "$ZEMBRIK_WAYLAND_STARTUP_RUNS" \
    "$bin/minimal_dialog" "$program"
fi
echo "Wayland session: XWayland chosen, no minimise or maximise asked for, drop, window menu" \
     "(Alt+Space, Shift+F10, Menu), About, Esc, Browse, clipboard to a Wayland client, refusal, Enter, Tab;" \
     "Wayland where the X server cannot be reached"
