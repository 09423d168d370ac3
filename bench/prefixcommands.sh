#!/usr/bin/env bash
# Times whole processes doing block operations from the prefix area on a large file and
# saving it, against vim doing the same, and prints a Markdown table. Not run by the suite.
#   DD block:  DD beside line 50,000 and beside line 950,000, then FILE
#              vim: :50000,950000d and :wq
#   CC block:  F beside line 10, CC beside lines 100,001 and 200,000, then FILE
#              vim: :100001,200000t10 and :wq
# (The F stands outside the block: a destination inside its own block is refused as an
# overlap, so the copied block is the second 100,000 lines.)
#
#   bench/prefixcommands.sh [BUILD_DIR]     (default: build)
#
# The editor runs as BUILD_DIR/bench/prefixbench, the program's own start-up, main loop and
# shutdown on a screen in memory, with the keys a user types (":50000", Enter, the cursor
# down to the current line's prefix field, "dd" ...). The two sides run in turn, BENCH_RUNS
# times each (default 5); the table gives the median times and the median of the run-by-run
# ratios. Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed
# at the end), BENCH_LINES (default 1000000). Without vim its columns say "n/a".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
prefixbench=$build/bench/prefixbench
runs=${BENCH_RUNS:-5}
lines=${BENCH_LINES:-1000000}
[ -x "$prefixbench" ] || { echo "$prefixbench is missing: build the project first." >&2; exit 1; }
vim=$(command -v vim || true)
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2

benchscratch prefixbench

# Lines of 48 to 61 bytes with their LF.
awk -v n="$lines" 'BEGIN {
  tail = " abcdefghijklm"
  for (i = 0; i < n; i++) printf "%09d the quick brown fox jumps over the lazy dog%s\n", i, substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
}' >"$work/source.txt"

# On the 25 x 80 screen the current line stands on row 11, the command line on row 1: from
# the start of the command line (Home) ten rows down and four columns left is the current
# line's prefix field.
field='<home><cursordown><cursordown><cursordown><cursordown><cursordown><cursordown><cursordown><cursordown><cursordown><cursordown><cursorleft><cursorleft><cursorleft><cursorleft>'
dd_keys=":50000<enter>${field}dd<home>:950000<enter>${field}dd<home>file<enter>"
cc_keys=":10<enter>${field}f<home>:100001<enter>${field}cc<home>:200000<enter>${field}cc<home>file<enter>"

# Runs the command on a fresh copy of the source; prints the seconds.
timed() {
  local file=$1 start end
  shift
  cp "$work/source.txt" "$file"
  start=$(now)
  "$@" >/dev/null 2>"$work/stderr" </dev/null || { cat "$work/stderr" >&2; echo fail; return; }
  end=$(now)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) printf "%.3f", v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME KEYS VIMCOMMAND: prints one row of the table.
measure() {
  local name=$1 keys=$2 vimcommand=$3 ours vims ratios t v
  ours="" vims="" ratios=""
  for _ in $(seq "$runs"); do
    t=$(timed "$work/ours.txt" "$prefixbench" "$work/ours.txt" "$keys")
    [ "$t" = fail ] && { echo "| $name | failed | | | | |"; return; }
    ours+="$t"$'\n'
    if [ -n "$vim" ]; then
      v=$(timed "$work/vim.txt" "$vim" -u NONE -i NONE -N -n -es -c "$vimcommand" -c wq "$work/vim.txt")
      vims+="$v"$'\n'
      ratios+=$(awk -v a="$t" -v b="$v" 'BEGIN { printf "%.3f", a / b }')$'\n'
    fi
  done
  if [ -n "$vim" ] && ! cmp -s "$work/ours.txt" "$work/vim.txt"; then
    echo "warning: $name: Ostrel's file differs from vim's" >&2
  fi
  local vimmedian=n/a ratio=n/a
  if [ -n "$vim" ]; then
    vimmedian=$(printf '%s' "$vims" | median)
    ratio=$(printf '%s' "$ratios" | median)
  fi
  echo "| $name | $(printf '%s' "$ours" | median) | $vimmedian | $ratio | <= 0.6 |"
}

echo "| case ($lines lines, median of $runs runs) | Ostrel s | vim s | Ostrel / vim | goal |"
echo "|---|---|---|---|---|"
measure "DD block of 900,001 lines + FILE" "$dd_keys" "50000,950000d"
measure "CC block of 100,000 lines, F on line 10 + FILE" "$cc_keys" "100001,200000t10"
