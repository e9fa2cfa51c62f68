#!/usr/bin/env bash
# The engine's speed in the Windows build (mingw-w64, under Wine) against the
# Linux build, from the same source: digest_speed of each, started
# alternately, the medians and their ratio Windows / Linux (the bar is 0.97).
#   bench/digest_wine.sh [rounds]
# Needs the Release tree (scripts/test.sh) and the Windows tree
# (scripts/build-windows.sh); their digest_speed is brought up to date here.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
. scripts/windows-env.sh
linux=build/release/bench/digest_speed
windows=$windows_build/bench/digest_speed.exe
build_in_both_trees digest_speed
wine_prefix
wine_server_up

speed() {  # MiB/s, the fastest of 20 repetitions
  "$@" 20 | tr -d '\r' | awk '/MiB\/s/ { print $(NF - 1) }'
}

linux_speeds=() windows_speeds=()
for ((i = 1; i <= rounds; i++)); do
  linux_speeds+=("$(speed "$linux")")
  windows_speeds+=("$(speed wine "$windows")")
  echo "round $i: Linux ${linux_speeds[-1]} MiB/s, Windows ${windows_speeds[-1]} MiB/s"
done
l=$(printf '%s\n' "${linux_speeds[@]}" | median)
w=$(printf '%s\n' "${windows_speeds[@]}" | median)
awk -v l="$l" -v w="$w" 'BEGIN { printf "Medians: Linux %.1f MiB/s, Windows %.1f MiB/s; ratio Windows / Linux %.3f (bar 0.97)\n", l, w, w / l }'
