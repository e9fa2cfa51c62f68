#!/usr/bin/env bash
# GetFileMd5 on a 1 GiB file in the page cache: the Windows build (under
# Wine) against the Linux build, from the same source, started alternately,
# one digest per process as a person's drop meets it; the medians and the
# ratio of the times Windows / Linux (the bar is 1.2).
#   bench/file_wine.sh [rounds]
# Needs the Release tree (scripts/test.sh) and the Windows tree
# (scripts/build-windows.sh); their file_speed is brought up to date here.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
. scripts/windows-env.sh
linux=build/release/bench/file_speed
windows=$windows_build/bench/file_speed.exe
build_in_both_trees file_speed
wine_prefix
wine_server_up

file=$PWD/build/file-speed-1GiB.bin
trap 'rm -f "$file"; wineserver -k 2>/dev/null || true' EXIT
head -c $((1 << 30)) /dev/urandom >"$file"
cat "$file" >/dev/null  # into the page cache
windows_path="Z:${file//\//\\}"

seconds() { "$@" 1 | tr -d '\r' | awk '/GetFileMd5/ { print $2 " " $4 }'; }

linux_times=() windows_times=()
for ((i = 1; i <= rounds; i++)); do
  read -r l ld < <(seconds "$linux" "$file")
  read -r w wd < <(seconds wine "$windows" "$windows_path")
  [ "$ld" = "$wd" ] || { echo "the digests differ: Linux $ld, Windows $wd" >&2; exit 1; }
  linux_times+=("$l") windows_times+=("$w")
  echo "round $i: Linux $l s, Windows $w s"
done
l=$(printf '%s\n' "${linux_times[@]}" | median)
w=$(printf '%s\n' "${windows_times[@]}" | median)
awk -v l="$l" -v w="$w" 'BEGIN { printf "Medians: Linux %.3f s, Windows %.3f s; ratio Windows / Linux %.2f (bar 1.2)\n", l, w, w / l }'
