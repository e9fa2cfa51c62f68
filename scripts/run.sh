#!/usr/bin/env bash
# Builds the program (Release) and starts it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh run
build_tree --target ZembrikMD5 build/run -DZEMBRIK_TESTS=OFF
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/run/ZembrikMD5; it needs a desktop session (no DISPLAY or WAYLAND_DISPLAY here)." >&2
  exit 1
fi
exec build/run/ZembrikMD5
