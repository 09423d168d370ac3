#!/usr/bin/env bash
# What the recovery journal costs, and prints a Markdown table. Not run by the suite.
#   keystroke turn:  BUILD_DIR/bench/journal_bench, inside one process: turns that type one
#                    character over a line of a 1,000-line file, the journal off and on in turn
#   change + FILE:   whole processes, BUILD_DIR/bench/editbench running SET JOURNAL OFF|ON,
#                    C /alpha/omega/ * *, FILE on 1,000,000 lines (the two sides in turn)
#   journal size:    the journal that change leaves without FILE, against the changed lines
# A ratio is the median of the run-by-run ratios of BENCH_RUNS runs (default 7).
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_LINES (default 1000000).
#
#   bench/journal.sh [BUILD_DIR]     (default: build)
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
editbench=$build/bench/editbench
journalbench=$build/bench/journal_bench
runs=${BENCH_RUNS:-7}
lines=${BENCH_LINES:-1000000}
for tool in "$editbench" "$journalbench"; do
  [ -x "$tool" ] || { echo "$tool is missing: build the project first." >&2; exit 1; }
done

benchscratch journalbench
# The journals go to the scratch directory, never to the user's state directory.
export XDG_STATE_HOME=$work/state
mkdir -p "$XDG_STATE_HOME"

awk -v n="$lines" 'BEGIN {
  tail = " abcdefghijklm"
  for (i = 0; i < n; i++) printf "%09d the quick brown alpha jumps over the lazy dog%s\n", i, substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
}' >"$work/source.txt"

keystroke=$("$journalbench" "$work")
offus=$(awk '/^turn_off_us/ { print $2 }' <<<"$keystroke")
onus=$(awk '/^turn_on_us/ { print $2 }' <<<"$keystroke")
keyratio=$(awk '/^ratio/ { print $2 }' <<<"$keystroke")

timedfile() {
  cp "$work/source.txt" "$work/file.txt"
  local start end
  start=$(now)
  "$editbench" "$work/file.txt" "SET JOURNAL $1" "C /alpha/omega/ * *" "FILE" >/dev/null 2>&1 </dev/null
  end=$(now)
  elapsed "$start" "$end"
}
offs=() ons=() ratios=()
for ((i = 0; i < runs; i++)); do
  off=$(timedfile OFF)
  on=$(timedfile ON)
  offs+=("$off") ons+=("$on") ratios+=("$(ratio "$on" "$off")")
done
[ -z "$(ls -A "$XDG_STATE_HOME/ostrel/recover" 2>/dev/null)" ] || echo "FILE left a journal behind" >&2

# The journal of the change alone (no FILE: it stays).
cp "$work/source.txt" "$work/file.txt"
"$editbench" "$work/file.txt" "SET JOURNAL ON" "C /alpha/omega/ * *" >/dev/null 2>&1 </dev/null || true
journal=$(find "$XDG_STATE_HOME/ostrel/recover" -name '*.journal' | head -1)
journalbytes=$(stat -c %s "$journal")
changedbytes=$(stat -c %s "$work/source.txt")   # every line holds alpha: every line changes
perline=$(awk -v j="$journalbytes" -v c="$changedbytes" -v n="$lines" 'BEGIN { printf "%.2f", (j - c) / n }')

echo "| Measure | Journal off | Journal on | Ratio (on / off) | Goal |"
echo "|---|---|---|---|---|"
echo "| Keystroke turn changing one line (1,000 lines, 60 x 200 screen) | ${offus} µs | ${onus} µs | ${keyratio} | at most 1.1 |"
echo "| C /alpha/omega/ * * and FILE, $lines lines | $(median "${offs[@]}") s | $(median "${ons[@]}") s | $(median "${ratios[@]}") | at most 1.3 |"
echo ""
echo "Journal of that change: $journalbytes bytes for $changedbytes bytes of changed lines ($lines lines): $perline bytes a line more (goal: at most 8)."
