#!/usr/bin/env bash
# Builds and runs every test: a Release build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, the digest tests cross-built for a
# big-endian machine (s390x under qemu, beside the sanitizer build), the
# Windows build's tests under
# Wine, and the release files (scripts/test-release.sh), the Debian package
# installed system-wide included unless ZEMBRIK_SKIP_SYSTEM_INSTALL=1; then
# the start-up benchmark, reported against its bar (a report, never a
# verdict). Every stage runs even when one before it failed; each says how
# long it took and what passed, and the last line counts every check of
# every stage: "N passed, N failed". Any failure or sanitizer finding fails
# the command.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
scripts/deps.sh test

ZEMBRIK_TALLY=$(mktemp)
export ZEMBRIK_TALLY
summary=()
failed_stages=0
trap 'rm -f "$ZEMBRIK_TALLY"' EXIT

# The tally's sums: passed and failed.
sums() { awk '{ p += $1; f += $2 } END { printf "%d %d\n", p, f }' "$ZEMBRIK_TALLY"; }

# Notes a stage's end: its line in the summary and on the output; a stage
# that failed with no failed check of its own (a build that broke) counts as
# one failure.
stage_done() {  # title, status, start, passed, failed
  local title=$1 status=$2 start=$3 passed=$4 failed=$5
  if ((status != 0 && failed == 0)); then
    tally 0 1
    failed=1
  fi
  ((status == 0)) || failed_stages=$((failed_stages + 1))
  local took=$((SECONDS - start))
  summary+=("$(printf '%-62s %3dm %02ds  %4d passed, %d failed' "$title" $((took / 60)) $((took % 60)) "$passed" "$failed")")
  printf '== %s: %s in %dm %02ds\n' "$title" "$( ((status == 0)) && echo passed || echo FAILED)" $((took / 60)) $((took % 60))
}

# Runs one stage and notes its time and counts.
run_stage() {  # title, command...
  local title=$1 start=$SECONDS status=0 before after
  shift
  read -r -a before < <(sums)
  echo "== $title"
  # In the background, so that errexit holds inside the stage's functions
  # (a command on the left of || runs with errexit off, all the way down).
  "$@" &
  wait $! || status=$?
  read -r -a after < <(sums)
  stage_done "$title" "$status" "$start" $((after[0] - before[0])) $((after[1] - before[1]))
}

# A stage that leaves a core idle most of its time runs beside the next one:
# its output is held until it ends, and its checks are counted apart.
start_beside() {  # title, command...
  beside_title=$1 beside_start=$SECONDS beside_log=$(mktemp) beside_tally=$(mktemp)
  shift
  ZEMBRIK_TALLY=$beside_tally "$@" >"$beside_log" 2>&1 &
  beside_job=$!
}
finish_beside() {
  local status=0 counts
  wait "$beside_job" || status=$?
  echo "== $beside_title (run beside the stage before)"
  cat "$beside_log"
  read -r -a counts < <(ZEMBRIK_TALLY=$beside_tally sums)
  cat "$beside_tally" >>"$ZEMBRIK_TALLY"
  rm -f "$beside_log" "$beside_tally"
  stage_done "$beside_title" "$status" "$beside_start" "${counts[0]}" "${counts[1]}"
}

run_suite() {  # name, extra cmake args...
  local dir=build/$1
  shift
  build_tree "$dir" "$@"
  counted_ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}
startup_benchmark() {
  build_targets build/release ZembrikMD5 startup_timer minimal_dialog same_kind_screen
  bench/startup.sh build/release build/release/ZembrikMD5 31
}

started=$SECONDS
run_stage "Release build" run_suite release
# The big-endian tests spend most of their time in one emulated process: they
# run beside the sanitizer build, while it compiles. Benchmarks measure the
# Release build: the sanitizer tree builds tests only.
start_beside "Big-endian digest tests (s390x under qemu)" scripts/test-s390x.sh
run_stage "AddressSanitizer + UndefinedBehaviorSanitizer build" run_suite asan -DZEMBRIK_SANITIZE=ON -DZEMBRIK_BENCHMARKS=OFF
finish_beside
# The Windows programs run end to end once, in the release stage: unzipped,
# the same bytes as the build's (checked there).
run_stage "Windows build's tests (mingw-w64, under Wine)" scripts/test-windows.sh --no-e2e
run_stage "Release files (Debian package installed and removed, Windows zips under Wine)" scripts/test-release.sh
# Speed is the benchmarks' to report (bench/README.md has them all); this one
# is printed here with its bar so that every run shows it.
echo "== Benchmark: start-up (Xvfb) against an empty Qt dialog, bar 1.5 ×, reported only"
startup_benchmark &
wait $! || { echo "the start-up benchmark could not run" >&2; failed_stages=$((failed_stages + 1)); tally 0 1; }

took=$((SECONDS - started))
echo
echo "== Summary (the whole command: $((took / 60))m $((took % 60))s)"
printf '%s\n' "${summary[@]}"
read -r passed failed < <(sums)
echo "$passed passed, $failed failed"
((failed_stages == 0 && failed == 0))
