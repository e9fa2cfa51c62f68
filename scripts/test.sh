#!/usr/bin/env bash
# Builds and runs every test: a Release build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, the digest tests cross-built for a
# big-endian machine (s390x under qemu), the Windows build's tests under
# Wine, and the release files (scripts/test-release.sh), the Debian package
# installed system-wide included unless ZEMBRIK_SKIP_SYSTEM_INSTALL=1. Any
# failure or sanitizer finding fails it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh test

run_suite() {  # name, extra cmake args...
  local dir=build/$1
  shift
  build_tree "$dir" "$@"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

echo "== Release build"
run_suite release
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
run_suite asan -DZEMBRIK_SANITIZE=ON
echo "== Big-endian digest tests (s390x under qemu)"
scripts/test-s390x.sh
echo "== Windows build's tests (mingw-w64, under Wine)"
scripts/test-windows.sh
echo "== Release files (Debian package installed and removed, Windows zip under Wine)"
scripts/test-release.sh
