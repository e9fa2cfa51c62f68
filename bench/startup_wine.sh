#!/usr/bin/env bash
# Start-up time of the Windows program under Wine against a minimal Win32
# program that shows one empty dialog (tests/winres/minimal_dialog.cpp) built
# for the same architecture: exec to the first window mapped on the X display,
# started alternately, medians and their ratio (the bar is 1.3). Beside it the
# yardstick of the program's kind (tests/winres/same_kind_dialog.cpp): the
# program's main template and manifest shown by a bare dialog procedure, what
# the screen itself costs. It says whether the bar is met; it fails only when
# a start shows no window. Without a tree, both: build/windows (x86-64) and
# build/windows32 (i686).
#   bench/startup_wine.sh [windows build] [program.exe] [runs]
# Needs the Windows builds with their tests (scripts/build-windows.sh); the
# timer is bench/startup.sh's, built there as a host program. Without a
# display it runs under xvfb-run. It uses the Windows tests' prefix, made if
# missing, and keeps one wineserver up for all the starts, so that no start
# pays for the server's; not meant to run beside the Windows tests. Where
# 32-bit Wine runs through qemu-i386 (a start takes seconds there), the
# i686 tree gets 11 runs unless runs are given.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@"
fi
display=$DISPLAY
. scripts/windows-env.sh  # the prefix, its settings and the loaders; unsets DISPLAY
export DISPLAY=$display
trees=("${1:-$windows_build}")
[ -n "${1:-}" ] || trees+=("$windows_build32")
timer=$windows_build/host-bench/startup_timer
for tree in "${trees[@]}"; do
  for f in "$timer" "$tree/bench/minimal_dialog.exe" "$tree/bench/same_kind_dialog.exe" "${2:-$tree/ZembrikMD5.exe}"; do
    [ -e "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
  done
done

wine_prefix
wine_server_up  # wineboot starts Wine's services and desktop on this display

# The timer starts a file with no arguments and knows a window by its process:
# a script that execs wine (scripts/wine/wine: the loader of the program's
# architecture, in place) keeps the process.
starters=$(mktemp -d)
trap 'rm -rf "$starters"; wineserver -k 2>/dev/null || true' EXIT
starter() {
  printf '#!/bin/sh\nexec wine %q\n' "$(realpath "$1")" >"$starters/$2"
  chmod +x "$starters/$2"
  echo "$starters/$2"
}
measure() {  # tree, runs (empty: the default)
  local tree=$1 arch=x86-64 runs=${2:-31} patience=30
  if grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw-w64-i686' "$tree/CMakeCache.txt" 2>/dev/null; then
    arch=i686
    wine32_emulated && runs=${2:-11} patience=120
  fi
  echo "== $arch ($tree)"
  "$timer" --runs "$runs" --bar 1.3 --patience "$patience" \
    "$(starter "$tree/bench/minimal_dialog.exe" "minimal_dialog_$arch")" \
    "$(starter "$tree/bench/same_kind_dialog.exe" "same_kind_dialog_$arch")" \
    "$(starter "${program:-$tree/ZembrikMD5.exe}" "program_$arch")"
}
program=${2:-}
for tree in "${trees[@]}"; do
  measure "$tree" "${3:-}"
done
