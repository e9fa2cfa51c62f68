# Sourced by the scripts (scripts/*.sh, and through scripts/windows-env.sh by
# bench/*_wine.sh): moves to the repository's top and gives what they share.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc)

# stage NAME COMMAND...: runs the command and says how long it took, under
# the heading $stage_heading.
stage() {
  local name=$1 start=${EPOCHREALTIME/./}
  shift
  "$@"
  local ms=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
  printf '== %s: %s took %d.%d s\n' "${stage_heading:-Build}" "$name" $((ms / 1000)) $((ms % 1000 / 100))
}

# The test command's tally: every check run under it adds its passed and
# failed counts to the file $ZEMBRIK_TALLY (scripts/test.sh makes it), so that
# the command ends with one line over all its stages. Without it, nothing is
# kept.
tally() {  # passed, failed
  [ -z "${ZEMBRIK_TALLY:-}" ] || printf '%d %d\n' "$1" "$2" >>"$ZEMBRIK_TALLY"
}
# Runs one check that is not a CTest test and counts it.
counted() {  # command...
  local status=0
  "$@" || status=$?
  if ((status == 0)); then tally 1 0; else tally 0 1; fi
  return "$status"
}
# CTest, its tests counted from its closing line ("…, N tests failed out of
# M"); a run that ends without that line counts as one failure.
counted_ctest() {  # ctest arguments...
  local log status=0 line
  log=$(mktemp)
  ctest "$@" 2>&1 | tee "$log" || status=$?
  line=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1) || true
  rm -f "$log"
  if [ -n "$line" ]; then
    set -- $line
    tally $(($6 - $1)) "$1"
  else
    tally 0 1
  fi
  return "$status"
}

# Runs a command as root: directly when root already, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# apt-get as root without questions (sudo would drop DEBIAN_FRONTEND from the
# environment, so it is given to apt-get through env).
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

# Configures a Release tree with the given CMake arguments and builds it, or
# only one target of it. The tests and benchmarks compile in batches of files
# (ZEMBRIK_UNITY_TESTS): a build from scratch takes about a third less time.
build_tree() {  # [--target name] dir [cmake args...]
  local target=()
  if [ "$1" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZEMBRIK_UNITY_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs" "${target[@]}"
}

# Brings targets of a configured tree up to date.
build_targets() {  # tree, targets...
  local tree=$1
  shift
  [ -f "$tree/CMakeCache.txt" ] || { echo "missing $tree: build first" >&2; exit 2; }
  cmake --build "$tree" --target "$@" >/dev/null
}

# The Linux build's drag source, which the scripts that drop onto the program
# drag from; built here when the Linux build lacks it.
drag_source=build/release/tests/e2e/drag_source
build_drag_source() {
  scripts/deps.sh test
  build_tree --target drag_source build/release
}
need_drag_source() { [ -x "$drag_source" ] || stage "drag source (Linux build, missing)" build_drag_source; }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
