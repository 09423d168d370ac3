#!/usr/bin/env bash
# What undo costs on a file of 1,000,000 lines (48 to 61 bytes, "alpha" in each), and prints
# a Markdown table. Not run by the suite.
#   change + FILE:  whole processes, BUILD_DIR/bench/editbench running
#                   SET UNDO ON|OFF, C /alpha/omega/ * *, FILE   (the two sides in turn)
#   UNDO of it:     inside one process (BUILD_DIR/bench/undo_bench): UNDO against the change
#   DD and UNDO:    lines 50,001 to 950,000 deleted as a DD block deletes them, and their
#                   UNDO, inside one process, against vim's :50001,950000d and :u timed by
#                   vim itself (reltime), also inside one process
# Every figure is the median of BENCH_RUNS runs (default 7); a ratio is the median of the
# run-by-run ratios. Environment: BENCH_DIR (scratch directory, default a new one under
# /tmp, removed at the end), BENCH_LINES (default 1000000). Without vim its rows say "n/a".
#
#   bench/undo.sh [BUILD_DIR]     (default: build)
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
editbench=$build/bench/editbench
undobench=$build/bench/undo_bench
runs=${BENCH_RUNS:-7}
lines=${BENCH_LINES:-1000000}
for tool in "$editbench" "$undobench"; do
  [ -x "$tool" ] || { echo "$tool is missing: build the project first." >&2; exit 1; }
done
vim=$(command -v vim || true)
[ -n "$vim" ] || echo "vim not found: its rows say n/a." >&2

benchscratch undobench

awk -v n="$lines" 'BEGIN {
  tail = " abcdefghijklm"
  for (i = 0; i < n; i++) printf "%09d the quick brown alpha jumps over the lazy dog%s\n", i, substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
}' >"$work/source.txt"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# The change and FILE as whole processes, the sides in turn.
timedfile() {
  cp "$work/source.txt" "$work/file.txt"
  local start end
  start=$(now)
  "$editbench" "$work/file.txt" "SET UNDO $1" "C /alpha/omega/ * *" "FILE" >/dev/null 2>&1 </dev/null
  end=$(now)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}
on="" off="" fileratios=""
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then a=$(timedfile ON); b=$(timedfile OFF); else b=$(timedfile OFF); a=$(timedfile ON); fi
  on+="$a"$'\n' off+="$b"$'\n' fileratios+="$(ratio "$a" "$b")"$'\n'
done

"$undobench" "$work/source.txt" "$work/saved.txt" "$runs" >"$work/inside.txt"
column() { awk -v c="$1" '{ print $c }' "$work/inside.txt" | median; }
undoratios=$(awk '{ printf "%.4f\n", $4 / $3 }' "$work/inside.txt" | median)

vd=n/a vu=n/a ddratio=n/a duratio=n/a
if [ -n "$vim" ]; then
  : >"$work/vim.txt"
  for ((i = 0; i < runs; i++)); do
    "$vim" -u NONE -i NONE -N -n -es -c 'let t = reltime()' -c '50001,950000d' -c 'let d = reltimefloat(reltime(t))' \
      -c 'let t = reltime()' -c 'undo' -c 'let u = reltimefloat(reltime(t))' \
      -c "call writefile([printf('%.4f %.4f', d, u)], '$work/vimrun.txt')" -c 'qall!' "$work/source.txt" </dev/null >/dev/null 2>&1
    cat "$work/vimrun.txt" >>"$work/vim.txt"
  done
  vd=$(awk '{ print $1 }' "$work/vim.txt" | median)
  vu=$(awk '{ print $2 }' "$work/vim.txt" | median)
  ddratio=$(paste "$work/inside.txt" "$work/vim.txt" | awk '{ printf "%.4f\n", $5 / $7 }' | median)
  duratio=$(paste "$work/inside.txt" "$work/vim.txt" | awk '{ printf "%.4f\n", $6 / $8 }' | median)
fi

echo "| case ($lines lines, median of $runs runs) | undo on s | against s | ratio | goal |"
echo "|---|---|---|---|---|"
echo "| C /alpha/omega/ * * and FILE, whole process, undo on / off | $(printf '%s' "$on" | median) | $(printf '%s' "$off" | median) | $(printf '%s' "$fileratios" | median) | <= 1.15 |"
echo "| the same inside the process (change and SAVE), on / off | $(column 1) | $(column 2) | $(awk '{ printf "%.4f\n", $1 / $2 }' "$work/inside.txt" | median) | |"
echo "| UNDO of that change / the change | $(column 4) | $(column 3) | $undoratios | <= 1 |"
echo "| DD of 900,000 lines / vim :d | $(column 5) | $vd | $ddratio | <= 0.6 |"
echo "| its UNDO / vim :u | $(column 6) | $vu | $duratio | <= 0.6 |"
