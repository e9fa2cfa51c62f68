#!/usr/bin/env bash
# Builds the Windows tests (scripts/build-windows.sh) and runs them under Wine
# in a private prefix, build/windows/wineprefix, made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
. scripts/windows-env.sh

stage wineboot wine_prefix
wine_server_up
stage tests ctest --test-dir "$windows_build" --output-on-failure -j"$(nproc)"
