#!/usr/bin/env bash
# The installed program in a Wayland session, used as a person would, in one
# of three headless desktops with XWayland, each started here from its
# Debian packages:
#   sway   sway 1.7 (wlroots), the program started by the session (`swaymsg
#          exec`), screenshots through grim;
#   kde    KWin 5.27 (`kwin_wayland --virtual --xwayland`, Breeze title bars),
#          screenshots over D-Bus (ScreenShot2), the window's title-bar
#          buttons read by a KWin script;
#   gnome  GNOME Shell 43 on mutter (`gnome-shell --headless --wayland
#          --virtual-monitor`), the pointer and the shell's keys through
#          mutter's remote desktop D-Bus API (tests/e2e/desktop_bus.py), the
#          program's keys through XWayland (see key below), screenshots
#          through GNOME Shell's.
# Elsewhere keys, clicks and drags go through the seat's own keyboard and
# pointer devices, as a person's keyboard and mouse give them (see
# tests/e2e/seat_devices.cpp). The listing is read back by a Wayland client
# (wl-paste) where the compositor lets one read the clipboard unfocused (on
# GNOME by an X client, xclip). The session is one whose programs are told to
# use Wayland (QT_QPA_PLATFORM=wayland, as some desktops set it): the program still runs
# through XWayland, as it chooses to (see platform/qt/platform_choice.cpp),
# and its window asks the window manager for no minimise or maximise button.
# Checked in each: the window centred, drops of three items from a Wayland
# program, of one from an X program and of 5,000 files from a Wayland program
# listed in order with their digests (in KDE, the 5,000 all or none, and
# after none, the same from an X program all), the window menu by the keys the desktop
# leaves to the program and its About box, a refused second start, and an
# end by Esc or Exit, each program's exit status 0.
#   wayland_e2e.sh sway|kde|gnome <cmake> <build dir> <drag_source> <seat_devices> <shots dir>
# sway refuses to run as root: as root the session runs as the user
# zembrik-e2e, made here if missing, in a scratch folder under /tmp that it
# can read, with copies of the program (installed there) and the helpers, so
# the checkout may be anywhere. As root the session also gets its own mount and
# network namespace with a /tmp of its own: the compositors' XWayland takes the
# first free X display from :0, which would race the suite's Xvfb servers for
# a display, and would leave /tmp/.X11-unix made by the session's user; and
# its own process namespace, so that nothing the desktop started (D-Bus
# services, XWayland) outlives the test. A
# desktop whose programs are missing fails the test. With
# ZEMBRIK_WAYLAND_STARTUP_RUNS=N the sway session also times N starts of the
# program against a plain Qt dialog; with ZEMBRIK_WAYLAND_BRIDGE_PROBE=N any
# session also drags the 5,000 files N times from the Wayland client onto a
# plain Qt X client (drop_target) and says how each list arrived (a report).
set -eEuo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --in-session ]; then
  desktop=$1 cmake=$2 build=$3 drag_source=$4 seat_devices=$5 shots=$6
  case $desktop in
    sway) programs=(sway swaymsg grim) ;;
    kde) programs=(kwin_wayland dbus-daemon) ;;
    gnome) programs=(gnome-shell pipewire dbus-daemon) ;;
    *) echo "usage: $0 sway|kde|gnome <cmake> <build dir> <drag_source> <seat_devices> <shots dir>" >&2; exit 2 ;;
  esac
  for program in "${programs[@]}" Xwayland wl-copy wl-paste xclip xdotool xprop xwininfo jq; do
    command -v "$program" >/dev/null || { echo "FAIL: no $program for the $desktop session (scripts/deps.sh test)" >&2; exit 1; }
  done
  work=$(mktemp -d /tmp/zembrik-wayland.XXXXXX)
  chmod 755 "$work"
  . "$here/lib.sh"
  "$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
  mkdir "$work/bin" "$work/session"
  cp "$drag_source" "$seat_devices" "$here/wayland_e2e.sh" "$here/lib.sh" "$here/desktop_bus.py" "$work/bin/"
  # /usr/bin/kwin_wayland carries a file capability, which a process in a
  # container may not be allowed to take on: a copy runs without it.
  [ "$desktop" != kde ] || cp "$(command -v kwin_wayland)" "$work/bin/"
  startup_helpers=("$build/tests/e2e/startup_timer" "$build/tests/e2e/minimal_dialog")
  [ -z "${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" ] || cp "${startup_helpers[@]}" "$work/bin/"
  [ -z "${ZEMBRIK_WAYLAND_BRIDGE_PROBE:-}" ] || cp "$build/tests/e2e/drop_target" "$work/bin/"
  chmod -R a+rX "$work"
  as_user=() own_tmp=()
  if [ "$(id -u)" -eq 0 ]; then
    id zembrik-e2e >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin zembrik-e2e
    chown zembrik-e2e: "$work/session"
    as_user=(runuser -u zembrik-e2e --)
    # The scratch folder stays where it is, through /mnt while /tmp is replaced.
    own_tmp=(unshare --mount --net --pid --fork --mount-proc -- bash -c 'set -e
      mount --bind "$1" /mnt
      mount -t tmpfs -o mode=1777 tmpfs /tmp
      mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
      mkdir -p "$1"
      mount --move /mnt "$1"
      shift
      exec "$@"' own-tmp "$work")
  fi
  # A sanitizer build's leak suppressions, where the session's user reads them.
  lsan=${LSAN_OPTIONS:-}
  if [[ $lsan =~ suppressions=([^:]+) ]]; then
    cp "${BASH_REMATCH[1]}" "$work/bin/lsan.supp"
    lsan=${lsan/"${BASH_REMATCH[1]}"/$work/bin/lsan.supp}
  fi
  chmod -R a+rX "$work/bin"
  status=0
  "${own_tmp[@]}" "${as_user[@]}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 LSAN_OPTIONS="$lsan" \
    ZEMBRIK_WAYLAND_STARTUP_RUNS="${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" ZEMBRIK_WAYLAND_BRIDGE_PROBE="${ZEMBRIK_WAYLAND_BRIDGE_PROBE:-}" \
    "$work/bin/wayland_e2e.sh" --in-session "$work" "$desktop" || status=$?
  mkdir -p "$shots"
  rm -f "$shots/${desktop}"_*.png
  cp "$work"/session/*.png "$shots/" 2>/dev/null || true
  exit "$status"
fi

# ---- As the session's user ---------------------------------------------------
# The screenshots go to $session, named after the desktop; everything else is
# in $work, which lib.sh removes at the end with the processes it started.
base=$2 desktop=$3
session=$base/session
program=$base/prefix/bin/ZembrikMD5
bin=$base/bin
work=$session/scratch
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME" "$work/files/一个 folder"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
. "$bin/lib.sh"
# Debian's python3 carries the GObject bindings, not one first on PATH.
python=/usr/bin/python3
# A command failing inside $(...) runs the ERR trap there too: that subshell
# says why and ends, and the caller decides.
fail() {
  [ "$BASHPID" = "$$" ] || { echo "FAIL: $*" >&2; exit 1; }
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}" >&2; grep -v '^done$' "$log" | tail -n 30 >&2; }
  done
  shot failure.png 2>/dev/null || true
  exit 1
}
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

# ---- The session: one headless output of 1280 × 1024, XWayland, title bars;
# the drag sources' windows at the top left; no key bindings of the tests' own.
# Programs the session starts get its environment: WAYLAND_DISPLAY and
# DISPLAY (XWayland's) are taken from there.
export QT_QPA_PLATFORM=wayland
case $desktop in
  sway)
    cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland enable
default_border normal
for_window [title="^zembrik drag source"] floating enable, move absolute position 0 0
EOF
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    pids+=($!)
    sway_socket() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null; }
    wait_until 30 sway_socket || fail "sway did not start"
    export SWAYSOCK
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
    swaymsg exec "env >$work/session.env" >/dev/null
    ;;
  kde)
    # A session bus, as a desktop session has (KWin takes screenshots and runs
    # scripts over it); a window rule for the drag sources; fake input granted
    # without a prompt; script output in KWin's log.
    dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork >"$work/dbus.log" 2>&1 &
    pids+=($!)
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
    wait_until 30 test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus"
    cat >"$XDG_CONFIG_HOME/kwinrulesrc" <<'EOF'
[General]
count=1
rules=1

[1]
Description=drag sources at the top left
title=zembrik drag source
titlematch=2
position=0,0
positionrule=2
EOF
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
      QT_LOGGING_RULES='kwin_scripting.debug=true' \
      "$bin/kwin_wayland" --virtual --xwayland --width 1280 --height 1024 --socket wayland-zembrik \
      "sh -c 'env >$work/session.env'" >"$work/kwin.log" 2>&1 &
    pids+=($!)
    ;;
  gnome)
    # A session bus, and a stand-in for the system bus GNOME Shell looks
    # for; PipeWire, which carries mutter's screen casts (the remote
    # desktop's absolute pointer motion needs one); the overview, which
    # GNOME Shell opens after start-up, closed.
    for bus in bus system_bus; do
      dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/$bus" --nofork >"$work/$bus.log" 2>&1 &
      pids+=($!)
      wait_until 30 test -S "$XDG_RUNTIME_DIR/$bus" || fail "no $bus"
    done
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system_bus
    pipewire >"$work/pipewire.log" 2>&1 &
    pids+=($!)
    gnome-shell --headless --wayland --virtual-monitor 1280x1024 --wayland-display wayland-zembrik \
      >"$work/gnome-shell.log" 2>&1 &
    shell_pid=$!
    pids+=($shell_pid)
    # GNOME Shell 43 starts ibus-daemon through a JavaScript child-setup
    # function, which runs in the forked child of a process with many
    # threads. If one of them held GLib's type lock at the fork, the child
    # waits for it forever, and the shell waits for the child's exec: the
    # whole desktop hangs at start-up (in about one start in four beside the
    # test command; gdb shows the child in ibusManager.js's
    # restore_rlimit_nofile).
    # A healthy child is the shell's image for a moment only: one that still
    # is a second later is stuck, and is killed, which the shell takes as a
    # started daemon. It is named in the test's output.
    unstick_shell_forks() {
      local shell_exe seen=' ' now child
      shell_exe=$(readlink "/proc/$shell_pid/exe")
      while alive "$shell_pid"; do
        now=' '
        for child in $(pgrep -P "$shell_pid" || true); do
          [ "$(readlink "/proc/$child/exe" || true)" = "$shell_exe" ] || continue
          if [[ $seen == *" $child "* ]]; then
            echo "note: GNOME Shell's child $child stuck before its exec (GNOME Shell 43's ibus-daemon start): killed" >&2
            kill -KILL "$child" 2>/dev/null || true
          else
            now+="$child "
          fi
        done
        seen=$now
        sleep 1
      done
    }
    unstick_shell_forks &
    pids+=($!)
    xwayland_up() { pgrep -P "$shell_pid" -x Xwayland >/dev/null; }
    wait_until 60 xwayland_up || fail "GNOME Shell started no XWayland"
    xwayland_args=$(tr '\0' '\n' <"/proc/$(pgrep -P "$shell_pid" -x Xwayland)/cmdline")
    wait_until 30 test -S "$XDG_RUNTIME_DIR/wayland-zembrik" || fail "no Wayland display"
    printf 'WAYLAND_DISPLAY=wayland-zembrik\nDISPLAY=%s\nXAUTHORITY=%s\n' "$(grep -m1 '^:' <<<"$xwayland_args")" \
      "$(grep -A1 -x -- -auth <<<"$xwayland_args" | tail -n1)" >"$work/session.env"
    shell_up() { "$python" "$bin/desktop_bus.py" gnome-overview-closed 2>>"$work/overview.log" || [ $? -eq 3 ]; }
    wait_until 60 shell_up || fail "GNOME Shell is not on the session bus"
    overview_stays_closed() { "$python" "$bin/desktop_bus.py" gnome-overview-closed 2>>"$work/overview.log" && sleep 1 &&
      "$python" "$bin/desktop_bus.py" gnome-overview-closed; }
    wait_until 90 overview_stays_closed || fail "GNOME Shell's overview stays open"
    ;;
esac
wait_until 30 grep -q '^DISPLAY=' "$work/session.env" || fail "no XWayland display in the session"
export WAYLAND_DISPLAY DISPLAY
WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/session.env")
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/session.env")
# mutter's XWayland wants its cookie; sway's and KWin's none.
XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$work/session.env")
if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi

# A headless seat has no keyboard and no pointer; a person's session has both
# all along (see seat_devices.cpp). They take the commands written to
# $work/seat.
mkfifo "$work/seat"
if [ "$desktop" = gnome ]; then
  "$python" "$bin/desktop_bus.py" gnome-seat <"$work/seat" >"$work/seat_devices.log" 2>"$work/seat_devices_errors.log" &
else
  "$bin/seat_devices" 1280 1024 <"$work/seat" >"$work/seat_devices.log" 2>"$work/seat_devices_errors.log" &
fi
pids+=($!)
exec {seat}>"$work/seat"
wait_until 40 grep -qx ready "$work/seat_devices.log" || fail "no keyboard and pointer for the seat"

# ---- Helpers ----
# A program the session starts (a shell command, written to $work/NAME.sh),
# its exit status left in $work/NAME.status.
launch() {  # name, command
  rm -f "$work/$1.status"
  printf '%s\necho $? >%s\n' "$2" "$work/$1.status" >"$work/$1.sh"
  case $desktop in
    sway) swaymsg exec "sh $work/$1.sh" >/dev/null ;;
    *) setsid sh "$work/$1.sh" </dev/null >/dev/null 2>&1 & ;;
  esac
}
ended_well() {  # name, what
  wait_until 30 test -s "$work/$1.status" || fail "$2: the program did not end"
  [ "$(cat "$work/$1.status")" = 0 ] || fail "$2: the program ended with status $(cat "$work/$1.status")"
}
shot() {
  sleep 0.3
  case $desktop in
    sway) grim "$session/${desktop}_$1" ;;
    kde) "$python" "$bin/desktop_bus.py" kwin-shot "$session/${desktop}_$1" ;;
    gnome) "$python" "$bin/desktop_bus.py" gnome-shot "$session/${desktop}_$1" ;;
  esac
}
# A command to the seat's devices ("move X Y", "press", "release", or a chord
# of keysyms joined by +, as "Alt_L+space"), once the compositor has it.
seat_done() { grep -c done "$work/seat_devices.log" || true; }
seat_done_more_than() { [ "$(seat_done)" -gt "$1" ]; }
seat() {
  local before
  before=$(seat_done)
  echo "$1" >&"$seat"
  wait_until 30 seat_done_more_than "$before" || fail "the seat's devices did not take $1"
}
# A key or chord for the focused window. In the GNOME session, mutter's
# remote desktop keyboard reaches GNOME Shell but no X window (XWayland gets
# no keyboard from the seat there: wl-copy, too, finds none), so keys for the
# program go through XWayland's own XTEST; keys for the shell, such as
# Alt+Space, through the seat.
key() {
  case $desktop in
    gnome) x key "$1" ;;
    *) seat "$1" ;;
  esac
  sleep 0.2
}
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
# The program's windows are X windows: found, and their focus read, on the X
# display (_NET_ACTIVE_WINDOW, which each compositor's window manager keeps).
window_named() {  # title, pid or !pid; prints the window
  local w pid
  for w in $(x search --onlyvisible --name "^$1\$" 2>/dev/null); do
    pid=$(x getwindowpid "$w" 2>/dev/null) || continue
    if [ "${2#!}" != "$2" ]; then [ "$pid" != "${2#!}" ]; else [ "$pid" = "$2" ]; fi && { echo "$w"; return 0; }
  done
  return 1
}
has_window_named() { window_named "$@" >/dev/null; }
active() { [ "$(x getactivewindow 2>/dev/null)" = "$1" ]; }
# The focus on the main window: sway's own command, elsewhere as a person's
# click on its title bar gives it.
focus_main() {
  case $desktop in
    sway) swaymsg "[id=$main] focus" >/dev/null ;;
    *) click_at $((mx + 100)) $((my - 10)) ;;
  esac
  wait_until 30 active "$main" || fail "the main window did not get the focus"
}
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
# The listing as a Wayland client pastes it (on GNOME an X client: mutter
# lets no Wayland client without the focus read the clipboard), after a click
# into it and Ctrl+A, Ctrl+C; CR before a line's end taken off. The
# clipboard holds a mark first, so that the copy is known to be done once the
# mark is gone.
paste() {
  case $desktop in
    gnome) timeout 10 xclip -o -selection clipboard -t UTF8_STRING ;;
    *) timeout 10 wl-paste --no-newline ;;
  esac
}
pasted() { paste >"$work/pasted" 2>/dev/null && [ "$(head -c 12 "$work/pasted")" != zembrik-mark ]; }
listing() {
  case $desktop in
    gnome) printf zembrik-mark | xclip -i -selection clipboard >/dev/null 2>&1 ;;  # xclip stays to serve it
    *) printf zembrik-mark | wl-copy ;;
  esac
  focus_main
  click_at $((mx + 260)) $((my + 140))
  key Control_L+a
  key Control_L+c
  wait_until 20 pasted || fail "the listing was not copied"
  sed 's/\r$//' "$work/pasted"
}
expect_listing() {  # expected, what
  local got want
  got=$(listing)
  want=$(printf '%s' "$1")
  [ "$got" = "$want" ] || { diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | head -n 20 >&2 || true; fail "$2"; }
}
# The drag source on Qt's Wayland platform (at the top left), for the paths
# given or a list of them: a drag from it onto the listing, then it is gone.
# The compositor's bridge need not tell a Wayland source that the drop is
# done (sway's never does: the source's drag does not end), so the rows are
# the outcome; KWin's does, once the program has read the list, and the
# source's answer is awaited there.
drop_from_wayland() {  # drag_source arguments
  local args source=
  printf -v args "'%s' " "$@"
  launch wl_source "$bin/drag_source --title 'zembrik drag source (Wayland)' $args \
    >$work/wl_drag_outcome 2>$work/wl_drag_source.log"
  found_wl_source() { source=$(pgrep -u "$(id -u)" -f "drag_source --title zembrik drag source \\(Wayland\\)"); [ -n "$source" ]; }
  wait_until 20 found_wl_source || fail "no Wayland drag source"
  wait_until 20 grep -qx shown "$work/wl_drag_source.log" || fail "the Wayland drag source shows no window"
  sleep 0.5
  seat_drag "${wl_source_at[@]}" "${drop_at[@]}"
  sleep 1
  [ "$desktop" != kde ] || wait_until 30 test -s "$work/wl_drag_outcome" || fail "the drag source heard no end of the drop"
  kill "$source"
  wait_until 30 test -s "$work/wl_source.status" || fail "the Wayland drag source stayed"
}
# The drag source on XWayland (named NAME, its outcome in $work/NAME_outcome),
# for the paths given or a list of them: a drag from it onto the listing,
# which accepts it; x_source is its window, for the caller to end.
drop_from_x() {  # name, drag_source arguments
  local name=$1 args
  shift
  printf -v args "'%s' " "$@"
  launch "$name" "QT_QPA_PLATFORM=xcb $bin/drag_source $args >$work/${name}_outcome 2>$work/$name.log"
  wait_until 20 x search --onlyvisible --name '^zembrik drag source$' >/dev/null || fail "no X drag source"
  x_source=$(x search --onlyvisible --name '^zembrik drag source$' | head -n1)
  sleep 0.5
  eval "$(x getwindowgeometry --shell "$x_source" | grep -E '^[XY]=')"
  seat_drag $((X + 100)) $((Y + 50)) "${drop_at[@]}"
  wait_until 30 grep -qx copy "$work/${name}_outcome" ||
    fail "the drop from the X client was not accepted: $(cat "$work/${name}_outcome")"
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

# ---- Start: the session starts the program; it runs through XWayland (its
# window is an X window), centred on the output, with its title, and asks for
# no minimise or maximise button (Motif hints: functions and decorations).
launch main "$program >$work/main.log 2>&1"
main= main_pid=
found_main() { main=$(x search --onlyvisible --name '^KestovaMD5生成器$' 2>/dev/null | head -n1); [ -n "$main" ]; }
wait_until 30 found_main || fail "no main window on the X display"
main_pid=$(x getwindowpid "$main")
eval "$(x getwindowgeometry --shell "$main" | grep -E '^[XYWIDTHEG]+=')"
mx=$X my=$Y
# Drops land on the listing's top left. A point on the Wayland drag source's
# window, at the top left: sway and KWin put it there by rule, mutter as the
# first free place of the work area (below GNOME Shell's top bar).
drop_at=($((mx + 60)) $((my + 60)))
case $desktop in
  gnome) wl_source_at=(100 110) ;;
  *) wl_source_at=(100 75) ;;
esac
((mx + WIDTH / 2 - 640 <= 1 && 640 - mx - WIDTH / 2 <= 1)) || fail "window not centred across: x $mx, width $WIDTH"
read -r _ _ flags functions decorations _ < <(xprop -id "$main" _MOTIF_WM_HINTS | tr -d ',')
# MWM_FUNC_MINIMIZE 8, MWM_FUNC_MAXIMIZE 16; MWM_DECOR_MINIMIZE 32, MWM_DECOR_MAXIMIZE 64.
((flags & 3)) || fail "no Motif hints on the window"
((!(functions & 24) && !(decorations & 96))) ||
  fail "the window asks for minimise or maximise (functions $functions, decorations $decorations)"
if [ "$desktop" = sway ]; then
  [ "$(swaymsg -t get_tree | jq -r --argjson w "$main" '.. | objects | select(.window? == $w) | .shell')" = xwayland ] ||
    fail "sway does not show the program through XWayland"
fi
# The title-bar buttons the window manager gives the window, as it says.
if [ "$desktop" = kde ]; then
  cat >"$work/buttons.js" <<'EOF'
const windows = workspace.clientList();
for (let i = 0; i < windows.length; ++i)
    if (windows[i].caption == "KestovaMD5生成器")
        print("zembrik buttons: minimise " + windows[i].minimizable + ", maximise " + windows[i].maximizable +
              ", close " + windows[i].closeable);
EOF
  # A script runs once, and KWin may not have the window's caption yet when
  # it does: asked again until it answers.
  kwin_says_buttons() {
    "$python" "$bin/desktop_bus.py" kwin-script "$work/buttons.js"
    wait_until 2 grep -q 'zembrik buttons' "$work/kwin.log"
  }
  wait_until 30 kwin_says_buttons || fail "KWin's script said nothing"
  buttons=$(sed -n 's/.*zembrik buttons: \([^"]*\).*/\1/p' "$work/kwin.log")
  [ "$buttons" = "minimise true, maximise false, close true" ] || fail "KWin's title-bar buttons: $buttons"
fi

# ---- A drop of three items in order from a Wayland client (the drag source
# on Qt's Wayland platform), the seat's pointer pressed on it and released
# over the listing.
drop_from_wayland "${paths[@]}"
expected=$header$'\n'$(three_rows 1)
expect_listing "$expected"$'\n' "rows after the drop from a Wayland client"

# ---- A drop from an X client of the session (the drag source on XWayland),
# the same pointer.
drop_from_x x_source "${paths[0]}"
expected+=$'\n'$(row 4 0)
shot main.png  # before the copy selects the listing
expect_listing "$expected"$'\n' "rows after the drop from an X client"
kill "$(x getwindowpid "$x_source")"

# ---- The window menu by the keys this desktop leaves to the program:
# Alt+Space (the shell's own on GNOME), Shift+F10 (the focus on a button),
# the Menu key; Esc closes it; its About item (access key A) opens the
# About box, Esc closes that.
focus_main
key Tab  # from the listing to Browse: in the listing Shift+F10 opens the listing's own menu
if [ "$desktop" = gnome ]; then
  # GNOME Shell keeps Alt+Space for its own window menu.
  seat Alt_L+space
  sleep 1
  menu_closed || fail "Alt+Space opened the program's window menu on GNOME"
  shot shell_menu.png
  seat Escape
  sleep 0.5
else
  key Alt_L+space
  wait_until 30 menu_open || fail "Alt+Space opened no window menu"
  shot menu.png
  key Escape
  wait_until 30 menu_closed || fail "Esc did not close the window menu"
fi
key Shift_L+F10
wait_until 30 menu_open || fail "Shift+F10 opened no window menu"
[ "$desktop" != gnome ] || shot menu.png
key Escape
wait_until 30 menu_closed || fail "Esc did not close the window menu"
key Menu
wait_until 30 menu_open || fail "the Menu key opened no window menu"
key a
wait_until 30 has_window_named 关于DU5zido "$main_pid" || fail "no About box"
about=$(window_named 关于DU5zido "$main_pid")
wait_until 30 active "$about" || fail "the About box does not have the focus"
shot about.png
key Escape
wait_until 30 not has_window_named 关于DU5zido "$main_pid" || fail "Esc did not close the About box"

# ---- Browse: a click on it, a path typed into the Open dialog (by wtype,
# whose keymap has the path's every character), Enter.
rows=5
if [ "$desktop" = sway ]; then
  focus_main
  click_at $((mx + 325)) $((my + 294))
  dialog_up() {
    [ "$(swaymsg -t get_tree | jq --argjson pid "$main_pid" '[.. | objects | select(.pid? == $pid)] | length')" -eq 2 ]
  }
  wait_until 30 dialog_up || fail "no Open dialog"
  sleep 0.5
  wtype -d 10 "${paths[0]}"
  key Return
  wait_until 30 not dialog_up || fail "the Open dialog stayed up"
  expected+=$'\n'$(row $rows 0)
  expect_listing "$expected"$'\n' "rows after Browse"
  rows=$((rows + 1))
fi

# ---- A drop of 5,000 files from a Wayland client: every row, in the drag's
# order, with md5sum's digest. KWin 5.27's bridge hands such a list over
# damaged now and then (a block of its own uninitialised memory inside:
# ARCHITECTURE.md, Wayland sessions); the program lists nothing of a damaged
# list. So in KDE the drop gives either every row or none, once the drag
# source has heard that the drop is done; after none, the same 5,000 files
# dragged from an X client must give every row.
count=5000
mkdir "$work/big"
work=$work/big make_files "$count"
expected_big() {
  awk -v first="$rows" '{ d = toupper($1); sub(/^[^ ]+  /, ""); printf "%d\t%s\t%s\n", first + NR - 1, d, $0 }' \
    "$work/big/md5sum"
}
rows_listed() { echo $(($(listing | wc -l) - 2)); }
all_rows() { [ "$(rows_listed)" -ge $((rows - 1 + count)) ]; }
big_rows_right() {  # what
  wait_until 60 all_rows || fail "the 5,000 rows did not all come ($1)"
  listing >"$work/big/listing"
  [ "$(tail -n "$count" "$work/big/listing")" = "$(expected_big)" ] || {
    diff <(expected_big) <(tail -n "$count" "$work/big/listing") | head -n 10 >&2 || true
    tail -n 3 "$work/big/listing" >&2
    fail "the rows of the 5,000 files $1 ($(($(wc -l <"$work/big/listing") - 2)) rows listed in all)"
  }
}
drop_from_wayland --list "$work/big/paths"
if [ "$desktop" = kde ]; then
  # KWin passes the program's answer on to the drag source once the program
  # has read the list, and has posted its rows, if any.
  grep -qx copy "$work/wl_drag_outcome" || fail "the drop of 5,000 files was not accepted: $(cat "$work/wl_drag_outcome")"
  listed=$(rows_listed)
  if [ "$listed" -eq $((rows - 1)) ]; then
    echo "none of the 5,000 files from the Wayland client listed (a damaged list); the same files from an X client follow"
    drop_from_x x_big --list "$work/big/paths"
    big_rows_right "from an X client"
    kill "$(x getwindowpid "$x_source")"
  else
    big_rows_right "from a Wayland client"
  fi
else
  big_rows_right "from a Wayland client"
fi

# ---- A second start, by the session, is refused with its box; Enter ends
# it (status 0) and the first goes on.
launch second "$program >$work/second.log 2>&1"
wait_until 20 has_window_named ZembrikMD5 "!$main_pid" || fail "no refusal box"
refusal=$(window_named ZembrikMD5 "!$main_pid")
wait_until 30 active "$refusal" || fail "the refusal box does not have the focus"
shot refusal.png
key Return
ended_well second "the refused start"
alive "$main_pid" || fail "the first instance ended with the refused start"

# ---- Enter, the focus in the listing, presses Clear.
listing >/dev/null  # the focus in the listing
key Return
expect_listing "$header"$'\n' "listing after Enter"
if [ "$desktop" = sway ]; then
  # Tab through Browse and Clear to Exit, and Enter presses Exit.
  key Tab
  key Tab
  key Tab
  key Return
  ended_well main "Tab to Exit and Enter"
  # Where the X server named cannot be reached, the program still starts, on
  # Wayland; Esc ends it.
  launch native "DISPLAY=:999 $program >$work/native.log 2>&1"
  native=
  found_native() { native=$(swaymsg -t get_tree | jq -r '.. | objects | select(.name? == "KestovaMD5生成器") | "\(.id) \(.shell) \(.focused)"'); [ -n "$native" ]; }
  wait_until 30 found_native || fail "no window without an X server"
  read -r _ native_shell native_focused <<<"$native"
  [ "$native_shell" = xdg_shell ] || fail "without an X server the program runs on $native_shell"
  [ "$native_focused" = true ] || fail "the window on Wayland does not have the focus"
  key Escape
  ended_well native "Esc on Wayland"
else
  # Esc ends the program.
  key Escape
  ended_well main "Esc"
fi
! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work"/*.log >&2 || fail "sanitizer report"

# The bridge alone: each list a plain Qt X client got, byte for byte, against
# the one the Wayland client offered.
if [ -n "${ZEMBRIK_WAYLAND_BRIDGE_PROBE:-}" ]; then
  mkdir "$work/probe"
  xargs printf 'file://%s\r\n' <"$work/big/paths" >"$work/probe/offered"
  launch probe "QT_QPA_PLATFORM=xcb $bin/drop_target --save $work/probe >$work/probe.out 2>$work/probe.log"
  wait_until 20 x search --onlyvisible --name '^zembrik drop target$' >/dev/null || fail "no drop target"
  eval "$(x getwindowgeometry --shell "$(x search --onlyvisible --name '^zembrik drop target$' | head -n1)" | grep -E '^[XY]=')"
  drop_at=($((X + 100)) $((Y + 100)))
  for i in $(seq "$ZEMBRIK_WAYLAND_BRIDGE_PROBE"); do
    drop_from_wayland --list "$work/big/paths"
    wait_until 60 grep -qx "drop $i" "$work/probe.out" || fail "drop $i did not reach the drop target"
    got=$work/probe/drop-$i.bin
    if cmp -s "$got" "$work/probe/offered"; then
      echo "bridge probe, drop $i: whole"
    else
      echo "bridge probe, drop $i: $(stat -c %s "$got") bytes of $(stat -c %s "$work/probe/offered")," \
           "the first difference at byte $({ cmp "$got" "$work/probe/offered" 2>&1 || true; } | sed -n 's/.*byte \([0-9]*\).*/\1/p')," \
           "$(tr -cd '\0' <"$got" | wc -c) NUL bytes, $(tr -d '\0\r' <"$got" | LC_ALL=C sort | uniq -d | wc -l) lines more than once"
    fi
  done
fi

if [ "$desktop" = sway ] && [ -n "${ZEMBRIK_WAYLAND_STARTUP_RUNS:-}" ]; then
  echo "start-up in the session, both through XWayland:"
  QT_QPA_PLATFORM=xcb "$bin/startup_timer" --runs "$ZEMBRIK_WAYLAND_STARTUP_RUNS" \
    "$bin/minimal_dialog" "$program"
fi
echo "$desktop session: XWayland chosen, centred, no minimise or maximise asked for; drops from a Wayland" \
     "client (three items, then 5,000 files) and an X client; window menu (Alt+Space, Shift+F10, Menu)," \
     "About, Esc; clipboard to a Wayland client; refusal; Enter on Clear; the end, status 0"
