#!/usr/bin/env bash
# Cross-builds the digest engine and its tests for s390x (big-endian), statically,
# and runs them under qemu: byte order mistakes show there and not on x86-64.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh test

build_tree build/s390x -DZEMBRIK_DIGEST_ONLY=ON -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/s390x.cmake"
counted_ctest --test-dir build/s390x --output-on-failure -j"$jobs"
