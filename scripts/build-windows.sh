#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with mingw-w64 into build/windows: the
# program, its Windows tests and the benchmarks that have a Windows side.
# Extra arguments go to CMake.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"

stage install scripts/deps.sh windows
stage build build_tree "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
