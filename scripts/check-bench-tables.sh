#!/usr/bin/env bash
# The README's benchmark table against bench/README.md's: every row of each
# (by its first column) has its like in the other, with the same bar, latest
# figure and whether the bar is met, word for word.
#   scripts/check-bench-tables.sh [README.md] [bench/README.md]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
readme="${1:-$root/README.md}"
bench="${2:-$root/bench/README.md}"

# One line per benchmark row: what, bar, latest, met, tab-separated. The
# table is the first whose header names those four columns.
rows() {
  awk '
    function cells(line, out,   n, i) {
      sub(/^\| */, "", line); sub(/ *\|$/, "", line)
      n = split(line, out, / \| /)
      for (i = 1; i <= n; ++i) gsub(/^ +| +$/, "", out[i])
      return n
    }
    !found && /^\| what \|/ {
      n = cells($0, head)
      delete col
      for (i = 1; i <= n; ++i) col[head[i]] = i
      if (("bar" in col) && ("latest" in col) && ("met" in col)) { found = 1; getline; next }
    }
    found == 1 && /^\| / {
      cells($0, c)
      printf "%s\t%s\t%s\t%s\n", c[col["what"]], c[col["bar"]], c[col["latest"]], c[col["met"]]
      next
    }
    found == 1 { found = 2 }
    END { if (!found) exit 3 }
  ' "$1" | sort
}

left="$(rows "$readme")" || { echo "$readme: no table with what, bar, latest and met columns" >&2; exit 1; }
right="$(rows "$bench")" || { echo "$bench: no table with what, bar, latest and met columns" >&2; exit 1; }
if [ -z "$left" ]; then echo "$readme: the benchmark table has no rows" >&2; exit 1; fi
if [ "$left" != "$right" ]; then
  echo "The benchmark tables disagree (< $readme, > $bench; what, bar, latest, met):" >&2
  diff <(printf '%s\n' "$left") <(printf '%s\n' "$right") >&2 || true
  exit 1
fi
echo "$(printf '%s\n' "$left" | wc -l) benchmark rows agree"
