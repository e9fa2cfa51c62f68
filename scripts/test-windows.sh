#!/usr/bin/env bash
# Builds the Windows tests (scripts/build-windows.sh) and runs them under Wine
# in a private prefix, build/windows/wineprefix, made on the first run; then
# the program end to end on its own X display (tests/e2e/wine_e2e.sh), with the
# Linux build's drag source, built here when the Linux build lacks it.
# Screenshots of that run go to build/windows/e2e.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"
scripts/build-windows.sh

stage wineboot wine_prefix
wine_server_up
stage tests ctest --test-dir "$windows_build" --output-on-failure -j"$jobs"

need_drag_source
stage e2e xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/e2e/wine_e2e.sh "$windows_build/ZembrikMD5.exe" "$drag_source" "$windows_build/e2e"
