#!/usr/bin/env bash
# Start-up time of the program against two plain Qt 6 Widgets programs: one
# that shows an empty dialog (tests/e2e/minimal_dialog.cpp, the bar's, 1.5) and
# one that shows the same kind of screen as the program, written the usual Qt
# way (tests/e2e/same_kind_screen.cpp). Exec to the first window mapped on the
# X display, started in turn, medians and the program's ratio to each, and
# whether the bar is met (a report: it fails only when a start shows no
# window). The test command's benchmark step runs it.
#   bench/startup.sh [build dir] [program] [runs]
# Needs the tests built (ZEMBRIK_TESTS=ON). Without a display it runs under
# xvfb-run. The starts get a private XDG_RUNTIME_DIR, so a running copy of the
# program cannot refuse them. Both run in a D-Bus session, as on any desktop:
# without one, Qt's accessibility bridge spends milliseconds trying to launch
# a session bus before the first control exists, which no desktop user pays.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
program=${2:-$build/ZembrikMD5}
runs=${3:-15}
timer=$build/tests/e2e/startup_timer
references=("$build/tests/e2e/minimal_dialog" "$build/tests/e2e/same_kind_screen")
for f in "$timer" "${references[@]}" "$program"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb
mapfile -t started < <(realpath "${references[@]}" "$program")
run=("$timer" --runs "$runs" --bar 1.5 "${started[@]}")
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || run=(dbus-run-session -- "${run[@]}")
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "${run[@]}")
"${run[@]}"
