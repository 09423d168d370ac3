#!/usr/bin/env bash
# Times the start of the editor and its end, against full-screen vim on the same kind of
# terminal (tmux, 80x25): each side starts on the file, takes the terminal, loads the file
# and quits at once (Ostrel: a profile of QQUIT; vim: -c 'qa!'). Two files: one of 5 lines
# (the start-up itself: libraries, the terminal, the first memory) and one of 1,000,000
# lines of about 60 bytes (loading and the end of the program with the file in memory).
# The two sides run in turn, the order alternating from round to round; the table gives the
# median seconds and the median and range of the per-round ratios. Not run by the tests.
#
#   bench/startquit.sh [BUILD_DIR]     (default: build; needs BUILD_DIR/ostrel and tmux)
#
# Environment: BENCH_DIR (scratch directory), BENCH_RUNS (rounds, default 21 for the small
# file, a third of it for the large one), BENCH_LINES (the large file, default 1000000),
# BENCH_CPUS (taskset -c for both sides).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
ostrel=$build/ostrel
runs=${BENCH_RUNS:-21}
lines=${BENCH_LINES:-1000000}
vim=$(command -v vim || true)
if [ ! -x "$ostrel" ] || ! command -v tmux >/dev/null || [ -z "$vim" ]; then
  echo "Needs $ostrel, tmux and vim." >&2
  exit 1
fi
benchscratch startquit

printf 'QQUIT\n' >"$work/quit.mac"
cpus=""
if [ -n "${BENCH_CPUS:-}" ] && command -v taskset >/dev/null; then cpus="taskset -c $BENCH_CPUS "; fi
vimquit() {
  timedpty "$cpus$(printf '%q' "$vim") -u NONE -i NONE -N -n -c 'qa!' $(printf '%q' "$1") 2>/dev/null"
}

# The median seconds of each side and the ratio's median and range over the rounds.
pairs() {
  local file=$1 rounds=$2 t v
  local -a ours=() vims=() ratios=()
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      t=$(timededitor "$work/quit.mac" "$file"); v=$(vimquit "$file")
    else
      v=$(vimquit "$file"); t=$(timededitor "$work/quit.mac" "$file")
    fi
    ours+=("$t") vims+=("$v") ratios+=("$(ratio "$t" "$v")")
  done
  echo "$(median "${ours[@]}") | $(median "${vims[@]}") | $(median "${ratios[@]}") ($(spread "${ratios[@]}"))"
}

printf 'line one\nline two\nline three\nline four\nline five\n' >"$work/five.txt"
makefile "$lines" "$work/large.txt"
cat "$work/large.txt" >/dev/null  # from the page cache
echo "| start, load and quit on an 80x25 tmux terminal | Ostrel s | vim s | Ostrel / vim: median (range) | goal |"
echo "|---|---|---|---|---|"
echo "| 5 lines, $runs rounds | $(pairs "$work/five.txt" "$runs") | at most 0.95 |"
large=$(( (runs + 2) / 3 ))
echo "| $lines lines ($(awk -v b="$(stat -c %s "$work/large.txt")" 'BEGIN { printf "%.0f", b / 1e6 }') MB), $large rounds | $(pairs "$work/large.txt" "$large") | at most 0.5 |"
