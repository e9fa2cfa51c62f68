#!/usr/bin/env bash
# Cross-builds for Windows with mingw-w64, x86-64 into build/windows and i686
# into build/windows32: the program, its Windows tests and the benchmarks that
# have a Windows side, from the same sources. Extra arguments go to CMake.
# Where 32-bit Wine runs through qemu-i386, the i686 tree's test programs are
# one CTest test each (ZEMBRIK_TEST_WHOLE_PROGRAMS, cmake/GoogleTestSetup.cmake).
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"

stage install scripts/deps.sh windows
stage "build (x86-64)" build_tree "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" "$@"
# There one case is left out: it is skipped under Wine, and gtest hands a
# skip's message to OutputDebugStringA, whose exception 32-bit Wine under
# qemu cannot unwind ("unexpected trap -1": the program ends).
whole=OFF leave_out=
if wine32_emulated; then
  whole=ON leave_out=WindowsFiles.LockedRangeDuringTheReadIsReportedAndGivesNoRow
fi
stage "build (i686)" build_tree "$windows_build32" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-i686.cmake" \
  -DZEMBRIK_TEST_WHOLE_PROGRAMS=$whole -DZEMBRIK_TEST_WHOLE_PROGRAMS_LEAVE_OUT=$leave_out "$@"
