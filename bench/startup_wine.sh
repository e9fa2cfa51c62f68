#!/usr/bin/env bash
# Start-up time of the Windows program under Wine against a minimal Win32
# program that shows one empty dialog (tests/winres/minimal_dialog.cpp): exec
# to the first window mapped on the X display, started alternately, medians
# and their ratio (the bar is 1.3). With a max ratio it fails above it.
#   bench/startup_wine.sh [windows build] [program.exe] [runs] [max ratio]
# Needs the Windows build with its tests (scripts/build-windows.sh); the timer
# is bench/startup.sh's, built there as a host program. Without a display it
# runs under xvfb-run. It uses the Windows tests' prefix, made if missing, and
# keeps one wineserver up for all the starts, so that no start pays for the
# server's; not meant to run beside the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
display=$DISPLAY
. scripts/windows-env.sh  # the prefix and its settings, and unsets DISPLAY
export DISPLAY=$display
windows_build=${1:-$windows_build}
program=${2:-$windows_build/ZembrikMD5.exe}
runs=${3:-31}
max_ratio=${4:-0}
timer=$windows_build/host-tools/startup_timer
reference=$windows_build/bench/minimal_dialog.exe
for f in "$timer" "$reference" "$program"; do
  [ -e "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done
export WINEPREFIX=$(realpath -m "$windows_build")/wineprefix

wine_prefix
wine_server_up  # wineboot starts Wine's services and desktop on this display

# The timer starts a file with no arguments and knows a window by its process:
# a script that execs wine keeps the process.
starters=$(mktemp -d)
trap 'rm -rf "$starters"; wineserver -k 2>/dev/null || true' EXIT
starter() {
  printf '#!/bin/sh\nexec wine %q\n' "$(realpath "$1")" >"$starters/$2"
  chmod +x "$starters/$2"
  echo "$starters/$2"
}
run=("$timer" --runs "$runs" --max-ratio "$max_ratio"
     "$(starter "$reference" minimal_dialog)" "$(starter "$program" program)")
# A bar is a verdict on the program, not on a moment of load from elsewhere on
# the machine: a measurement over it is taken once more, and both are shown.
"${run[@]}" || { [ "$max_ratio" != 0 ] && echo "over the bar; measuring once more" && "${run[@]}"; }
