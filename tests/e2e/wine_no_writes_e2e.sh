#!/usr/bin/env bash
# The Windows program writes nothing but what the system itself keeps: the
# whole end-to-end session of wine_e2e.sh (drops, a file picked in the Open
# dialog, About, Clear, a refused second start, the end) in a fresh copy of a
# Wine prefix never used before, with every file, link and folder of the
# prefix and every registry value listed before and after. The instance
# counter is a named mapping of the session, never a file or a key. Allowed,
# because the system's own components keep them for any program:
#   - the Open dialog's record of the program and the folder it picked from,
#     HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\... (Wine's
#     LastVisitedMRU; Windows keeps LastVisitedPidlMRU and OpenSavePidlMRU
#     there), and the empty Explorer\Advanced key it opens for its settings;
#   - the date Wine's X11 driver gives the display adapter whenever a desktop
#     starts (DriverDateData under the display class's key, and DriverDate,
#     its text, which changes when the day differs from the prefix's).
# Anything else made, changed or removed fails the test.
#   wine_no_writes_e2e.sh <fresh prefix> <ZembrikMD5.exe> <drag_source> <shots dir>   (under xvfb-run -a)
set -euo pipefail
template=$1 exe=$2 drag_source=$3 shots=$4
[ -d "$template/drive_c" ] || { echo "FAIL: no Wine prefix at $template" >&2; exit 1; }
scratch=$(mktemp -d "$(dirname "$(realpath "$exe")")/e2e-prefix.XXXXXX")
trap 'WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp -a "$template" "$scratch/prefix"
export WINEPREFIX=$scratch/prefix

# Every entry as one sorted line: a folder, a link and its target, a file and
# its bytes' CRC-32 and length (cksum: a write by accident keeps both one time
# in four billion, and it reads the prefix's 1.3 GB eight times faster than
# md5sum), a registry value under its key (without the times Wine stamps on
# each key it saves, and the file's header).
prefix_listing() {
  (
    cd "$WINEPREFIX"
    find . -type d -printf 'folder %p\n' -o -type l -printf 'link %p -> %l\n'
    find . -type f ! -name '*.reg' -print0 | xargs -0 -r cksum | sed -E 's/^([0-9]+) ([0-9]+) (.*)$/file \3 \1 \2/'
    local reg
    for reg in *.reg; do
      awk -v reg="$reg" '
        /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print "registry " reg " " key; next }
        /^#time=/ || /^;;/ || /^WINE REGISTRY/ || /^#arch=/ || /^$/ { next }
        key != "" { print "registry " reg " " key " " $0 }' "$reg"
    done
  ) | LC_ALL=C sort
}
# A changed line of the listing that the system itself keeps.
system_keeps() {
  grep -v -E -e '^[<>] registry user\.reg \[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\(ComDlg32(\\\\[^]]*)?\]|Advanced\]$)' \
    -e '^[<>] registry system\.reg \[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\\{4D36E968-E325-11CE-BFC1-08002BE10318\}\\\\[0-9]{4}\] "DriverDate(Data)?"=' \
    -e '^---$' -e '^[0-9,]+[acd][0-9,]+$' || true
}

prefix_listing >"$scratch/before"
status=0
"$(dirname "$0")/wine_e2e.sh" "$exe" "$drag_source" "$shots" || status=$?
((status == 0)) || exit "$status"
# Stopping the server writes the registry out.
wineserver -k 2>/dev/null || true
wineserver -w
prefix_listing >"$scratch/after"
diff "$scratch/before" "$scratch/after" >"$scratch/changes" || true
if [ -s "$scratch/changes" ]; then
  echo "What the session changed in the prefix (< before, > after):"
  cat "$scratch/changes"
fi
unexpected=$(system_keeps <"$scratch/changes")
if [ -n "$unexpected" ]; then
  echo "FAIL: the session changed the prefix beyond what the system keeps:" >&2
  printf '%s\n' "$unexpected" >&2
  exit 1
fi
echo "Wine session: nothing written in the prefix but what the system keeps"
