# Sourced by the scripts of the Windows build: the scripts' shared helpers
# (scripts/lib.sh), the build tree, and Wine as the tests use it: a private
# prefix inside the build tree, no debug output, and not the session's
# display (tests that make windows run under xvfb-run).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
stage_heading=Windows

# The two trees: x86-64 and i686, the same sources and tests. Both run in one
# prefix, which holds the 64-bit and the 32-bit side of Windows.
windows_build=build/windows
windows_build32=build/windows32
export WINEPREFIX=$PWD/$windows_build/wineprefix
# A copy of the prefix as made, never run in: each end-to-end session starts
# from a copy of it.
fresh_prefix=$PWD/$windows_build/wineprefix-fresh
export WINEDEBUG=-all
# No prompt or download for Wine's .NET and HTML engines while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine reads and writes Unix file names in the locale's character set: the
# tests' names are UTF-8, and a C locale cannot express them.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# Wine's loaders: scripts/wine/ holds wine and wineboot that choose the
# loader by the program's architecture (scripts/wine/wine says why), first on
# PATH for these scripts and whatever they start.
export PATH=$PWD/scripts/wine:$PATH
wine64_loader=/usr/lib/wine/wine64
wine32_loader=/usr/lib/wine/wine
# Whether 32-bit programs run through qemu-i386 (scripts/deps.sh says when).
wine32_emulated() { [ "$(head -n1 /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null)" = enabled ]; }

# What the tests expect of the prefix beyond Wine's defaults.
wine_settings() {
  # The Windows the program targets (Wine 8 says Windows 7 by default).
  wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f
  # An unhandled exception ends the program with its code as the exit status.
  # With Wine's debugger attached to dump the crash, the status was at times 0,
  # and a crashed test passed; a debugger that cannot start leaves the code.
  # Both registry views: 32-bit programs read the redirected one.
  local view
  for view in 64 32; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d none /f /reg:$view
  done
  # Wine places, raises and focuses its windows itself, as Windows does. The
  # tests' X displays have no window manager, and for a window left to one Wine
  # waits 2 s on every hide for the manager to withdraw it.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  # The templates' Song face: Wine maps it to no Chinese face by itself.
  local face
  for face in 宋体 SimSun; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'AR PL UMing CN' /f
  done
  # Wine's own Marlett and Tahoma, for the glyphs of window frames and menus.
  cp /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# The Wine that makes a prefix: its loaders, each with a checksum (a prefix
# made before 32-bit Wine was installed can no longer be updated by it:
# "could not load kernel32.dll", wineboot exits 53).
wine_build() {
  local loader
  for loader in "$wine32_loader" "$wine64_loader"; do
    [ -x "$loader" ] && printf '%s %s\n' "$loader" "$(cksum <"$loader")"
  done
  return 0
}

# Makes the prefix, again whenever wine_settings or the installed Wine
# changes (both are kept in the prefix's made-with); the log is shown only on
# failure (without 32-bit Wine, wineboot reports a missing
# syswow64\rundll32.exe, which the 64-bit programs never need). Stopping the
# server writes the registry to the prefix. The fresh copy is made with it.
wine_prefix() {
  local made=$WINEPREFIX/made-with log=$windows_build/wineboot.log
  local settings
  settings="$(wine_build)
$(declare -f wine_settings)"
  [ "$(cat "$made" 2>/dev/null)" = "$settings" ] && [ "$(cat "$fresh_prefix/made-with" 2>/dev/null)" = "$settings" ] &&
    return 0
  mkdir -p "$windows_build"
  rm -rf "$WINEPREFIX" "$fresh_prefix"
  if ! { wineboot -i && wine_settings && { wineserver -k || true; } && wineserver -w; } \
    >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    return 1
  fi
  printf '%s\n' "$settings" >"$made"
  cp -a "$WINEPREFIX" "$fresh_prefix"
  xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c "$(declare -f settle_prefix wine_desktop_up); settle_prefix '$fresh_prefix'" \
    >>"$log" 2>&1 </dev/null || { cat "$log" >&2; return 1; }
}

# Wine's first start of a prefix on a display records the display and its
# monitor, and drops keys that wineboot -i left (the display classes' names,
# NetworkCards): done once here, on a display of the end-to-end test's size,
# so that what a session then changes in a copy is the session's.
settle_prefix() {  # prefix
  export WINEPREFIX=$1
  wineboot
  local deadline=$((SECONDS + 30))
  until wine_desktop_up; do
    ((SECONDS < deadline)) || { echo "Wine's desktop did not start on the display" >&2; return 1; }
    sleep 0.2
  done
  sleep 2  # its display driver records the display as it starts
  wineserver -k
  wineserver -w
}

# A wineserver that stays up between test programs (each start would otherwise
# wait 3 s for the previous server to exit), stopped when the script ends.
# The first program a server runs starts Wine's services, and they keep the
# output handles they inherit for the server's life: started from a test,
# they would keep CTest waiting for its pipes to close. wineboot starts them
# here with output that leads nowhere. wineboot also starts Wine's desktop,
# which without a display has no display driver and ends by itself within
# about 2 s; a test that makes windows on an X display while it is up gets no
# driver either ("no driver could be loaded"), so the desktop is waited out.
wine_server_up() {
  wineserver -p
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineboot </dev/null >/dev/null 2>&1
  local deadline=$((SECONDS + 15))
  while wine_desktop_up; do
    ((SECONDS < deadline)) || { echo "Wine's desktop without a display did not end" >&2; return 1; }
    sleep 0.1
  done
}

# Whether a Wine desktop (explorer.exe) of this prefix is running.
wine_desktop_up() {
  local pid
  for pid in $(pgrep -x explorer.exe); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

# A Windows program driven end to end under Wine on an X display of its own
# (tests/e2e/wine_e2e.sh, with the Linux build's drag source: need_drag_source
# first), in a fresh copy of the prefix that must be left as it was but for
# what the system keeps (tests/e2e/wine_no_writes_e2e.sh), its screenshots
# in shots. A 32-bit one is waited for three times as long where 32-bit Wine
# runs through qemu-i386 (only a failure waits that long).
wine_program_e2e() {  # program.exe, x86-64|i686, screenshots folder
  local slowdown=1
  [ "$2" = i686 ] && wine32_emulated && slowdown=3
  WINE_E2E_SLOWDOWN=$slowdown xvfb-run -a -s "-noreset -screen 0 1024x768x24" \
    tests/e2e/wine_no_writes_e2e.sh "$fresh_prefix" "$1" "$drag_source" "$3"
}

# For the benchmarks that run a Linux and a Windows build side by side.
build_in_both_trees() { build_targets build/release "$1" && build_targets "$windows_build" "$1"; }

