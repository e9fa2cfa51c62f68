#!/usr/bin/env bash
# Cross-builds for Windows with mingw-w64, x86-64 into build/windows and i686
# into build/windows32: the program, its Windows tests and the benchmarks that
# have a Windows side, from the same sources. Extra arguments go to CMake.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"

stage install scripts/deps.sh windows
stage "build (x86-64)" build_tree "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
stage "build (i686)" build_tree "$windows_build32" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-i686.cmake" "$@"
