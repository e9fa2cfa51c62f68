#!/usr/bin/env bash
# Starts and ends each Windows program many times under Wine and reports the
# exit codes: a crash on the way out, rare enough to pass a single run, shows
# here. Not part of the test command (it takes a while); run it after
# scripts/build-windows.sh.
#   scripts/soak-windows.sh [runs] [program tree...]
# runs: starts per program, 100 by default. Each start of ZembrikMD5.exe of
# build/windows (x86-64) and build/windows32 (i686), or of the trees given,
# waits for the main window, presses Esc and takes the exit code; then the
# code page tests (every case in one process, the test program that was seen
# to die as it ended) run as often. Exits 1 unless every exit code was 0; a
# failed run's output is kept in build/soak/.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" "$@"
fi
display=$DISPLAY
. "$(dirname "$0")/windows-env.sh"  # the prefix, its settings and the loaders; unsets DISPLAY
export DISPLAY=$display
runs=${1:-100}
shift || true
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=("$windows_build" "$windows_build32")
logs=build/soak
mkdir -p "$logs"

wine_prefix
wine_server_up
# The program's own counter is per user and file: a private runtime folder is
# not needed under Wine (the counter is a named mapping in the session).
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }

declare -A codes=()
bad=0
note() {  # what, run, status, log
  codes["$1 exit $3"]=$((${codes["$1 exit $3"]:-0} + 1))
  if [ "$3" -ne 0 ]; then
    bad=$((bad + 1))
    cp "$4" "$logs/${1//[^A-Za-z0-9_.-]/_}-run$2.log"
  fi
}

program_once() {  # exe, log
  local pid window deadline status=0
  wine "$1" >"$2" 2>&1 &
  pid=$!
  deadline=$((SECONDS + 120))
  until window=$(window_of "$pid") && [ -n "$window" ]; do
    if ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); then
      echo "no window (the process $(kill -0 "$pid" 2>/dev/null && echo 'still runs' || echo ended))" >>"$2"
      kill "$pid" 2>/dev/null || true
      wait "$pid" || status=$?
      return $((status == 0 ? 125 : status))
    fi
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" key Escape
  wait "$pid" || status=$?
  return "$status"
}

for tree in "${trees[@]}"; do
  arch=x86-64
  grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw-w64-i686' "$tree/CMakeCache.txt" && arch=i686
  log=$(mktemp)
  for ((run = 1; run <= runs; run++)); do
    status=0
    program_once "$tree/ZembrikMD5.exe" "$log" || status=$?
    note "ZembrikMD5.exe ($arch), started and ended by Esc" "$run" "$status" "$log"
  done
  for ((run = 1; run <= runs; run++)); do
    status=0
    wine "$tree/tests/windows/codepage_tests.exe" --gtest_brief=1 >"$log" 2>&1 </dev/null || status=$?
    note "codepage_tests.exe ($arch)" "$run" "$status" "$log"
  done
  rm -f "$log"
done

echo "== exit codes over $runs runs each$(wine32_emulated && echo ' (32-bit Wine through qemu-i386)')"
for key in "${!codes[@]}"; do printf '%s: %d\n' "$key" "${codes[$key]}"; done | sort
((bad == 0)) || { echo "$bad runs did not exit with 0; their output is in $logs/" >&2; exit 1; }
