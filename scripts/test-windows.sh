#!/usr/bin/env bash
# Builds the Windows trees (scripts/build-windows.sh: x86-64 and i686) and runs
# both trees' tests under Wine in one private prefix, build/windows/wineprefix,
# made on the first run; then each architecture's program end to end on its
# own X display (tests/e2e/wine_e2e.sh), with the Linux build's drag source,
# built here when the Linux build lacks it. Screenshots of those runs go to
# build/windows/e2e and build/windows32/e2e.
#
# Where the kernel runs no 32-bit programs, 32-bit Wine runs through qemu-i386
# (scripts/deps.sh) and each of its program starts takes over a minute: there
# the i686 tree's test programs are one CTest test each, every case in one
# process (scripts/build-windows.sh); counter_tests, which starts the probe
# program dozens of times (about 12 minutes there), is left to the end-to-end
# test (which starts the program twice, the second start refused), and that
# waits ten times as long.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"
scripts/build-windows.sh

stage wineboot wine_prefix
wine_server_up
stage "tests (x86-64)" counted_ctest --test-dir "$windows_build" --output-on-failure -j"$jobs"
# 32-bit Wine 8 has been seen to die of SIGSEGV (the Linux process) as a
# test process ends, after the test has printed that it passed: about one
# process in 60 of codepage_tests (also in the tree before, with the core
# linked, never under Wine's tracing, never in the 64-bit tree), so about one
# i686 run in seven. A failed test is run once more; a test that fails twice
# fails the stage.
retry=(--repeat until-pass:2)
if wine32_emulated; then
  stage "tests (i686, 32-bit Wine through qemu-i386: without counter_tests)" \
    ctest --test-dir "$windows_build32" --output-on-failure -j"$jobs" "${retry[@]}" -E '^counter_tests$'
else
  stage "tests (i686)" ctest --test-dir "$windows_build32" --output-on-failure -j"$jobs" "${retry[@]}"
fi

need_drag_source
stage "e2e (x86-64)" counted wine_program_e2e "$windows_build/ZembrikMD5.exe" x86-64 "$windows_build/e2e"
stage "e2e (i686)" counted wine_program_e2e "$windows_build32/ZembrikMD5.exe" i686 "$windows_build32/e2e"
