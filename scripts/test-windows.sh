#!/usr/bin/env bash
# Builds the Windows trees (scripts/build-windows.sh: x86-64 and i686) and runs
# both trees' tests under Wine in one private prefix, build/windows/wineprefix,
# made on the first run; then each architecture's program end to end on its
# own X display (tests/e2e/wine_e2e.sh), with the Linux build's drag source,
# built here when the Linux build lacks it. Screenshots of those runs go to
# build/windows/e2e and build/windows32/e2e.
#
# With --no-e2e the programs are left to scripts/test-release.sh, which drives
# the zips' programs (the same bytes, checked there) end to end; scripts/test.sh
# runs both stages, so each program is driven once.
#
# Where the kernel runs no 32-bit programs, 32-bit Wine runs through qemu-i386
# (scripts/deps.sh): the same tests, with nothing left out and no retry.
set -euo pipefail
. "$(dirname "$0")/windows-env.sh"
end_to_end=1
[ "${1:-}" = --no-e2e ] && end_to_end=0
scripts/build-windows.sh

stage wineboot wine_prefix
wine_server_up
stage "tests (x86-64)" counted_ctest --test-dir "$windows_build" --output-on-failure -j"$jobs"
stage "tests (i686$(wine32_emulated && echo ', 32-bit Wine through qemu-i386'))" \
  counted_ctest --test-dir "$windows_build32" --output-on-failure -j"$jobs"

((end_to_end)) || exit 0
need_drag_source
stage "e2e (x86-64)" counted wine_program_e2e "$windows_build/ZembrikMD5.exe" x86-64 "$windows_build/e2e"
stage "e2e (i686)" counted wine_program_e2e "$windows_build32/ZembrikMD5.exe" i686 "$windows_build32/e2e"
