#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with mingw-w64 into build/windows: the
# program, its Windows tests and the benchmarks that have a Windows side.
# Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/windows-env.sh

stage install scripts/deps.sh windows
configure_and_build() {
  cmake -S . -B "$windows_build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@" >/dev/null
  cmake --build "$windows_build" -j"$(nproc)"
}
stage build configure_and_build "$@"
