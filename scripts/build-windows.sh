#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with mingw-w64 into build/windows: for now
# the digest engine, its tests and digest_speed. Extra arguments go to CMake
# (-DZEMBRIK_WIN32_CORE=ON adds the framework core once platform/win32/ exists).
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
