#!/usr/bin/env bash
# Times the start of the editor and its end, against full-screen vim on the same kind of
# terminal (tmux, 80x25): each side starts on the file, takes the terminal, loads the file
# and quits at once (Ostrel: a profile of QQUIT; vim: -c 'qa!'). Two files: one of 5 lines
# (the start-up itself: libraries, the terminal, the first memory) and one of 1,000,000
# lines of about 60 bytes (loading and the end of the program with the file in memory).
# The two sides run in turn, the order alternating from round to round; the table gives the
# median seconds and the median and range of the per-round ratios. A start takes some ten
# milliseconds, and on a busy machine its wall time says more about the machine's load
# than about the program: where perf is there, each run also counts the CPU time the
# process took (perf stat's task-clock), and a second table gives those. Not run by the
# tests.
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
perf=$(command -v perf || true)
[ -z "$perf" ] || "$perf" stat -x, -e task-clock -o "$work/probe.stat" true 2>/dev/null || perf=""
# Runs the command line on the terminal; prints its wall seconds and, with perf, its CPU
# seconds (n/a without).
onpty() {
  local wall cpu=n/a
  if [ -n "$perf" ]; then
    rm -f "$work/run.stat"
    wall=$(timedpty "$perf stat -x, -e task-clock -o $work/run.stat -- $1")
    cpu=$(awk -F, '/task-clock/ { printf "%.5f", $1 / 1000 }' "$work/run.stat" 2>/dev/null)
    [ -n "$cpu" ] || cpu=n/a
  else
    wall=$(timedpty "$1")
  fi
  echo "$wall $cpu"
}
ourquit() { onpty "$cpus$(printf '%q' "$ostrel") -NOLOGO -PROFILE $work/quit.mac $(printf '%q' "$1") 2>/dev/null"; }
vimquit() { onpty "$cpus$(printf '%q' "$vim") -u NONE -i NONE -N -n -c 'qa!' $(printf '%q' "$1") 2>/dev/null"; }

# Per file: the median wall seconds of each side and the ratio's median and range over the
# rounds, then the same of the CPU seconds.
pairs() {
  local file=$1 rounds=$2 t v
  local -a ours=() vims=() ratios=() ourcpu=() vimcpu=() cpuratios=()
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      t=$(ourquit "$file"); v=$(vimquit "$file")
    else
      v=$(vimquit "$file"); t=$(ourquit "$file")
    fi
    ours+=("${t% *}") vims+=("${v% *}") ratios+=("$(ratio "${t% *}" "${v% *}")")
    ourcpu+=("${t#* }") vimcpu+=("${v#* }") cpuratios+=("$(ratio "${t#* }" "${v#* }")")
  done
  echo "$(median "${ours[@]}") | $(median "${vims[@]}") | $(median "${ratios[@]}") ($(spread "${ratios[@]}"))" \
    "| $(median "${ourcpu[@]}") | $(median "${vimcpu[@]}") | $(median "${cpuratios[@]}") ($(spread "${cpuratios[@]}"))"
}

printf 'line one\nline two\nline three\nline four\nline five\n' >"$work/five.txt"
makefile "$lines" "$work/large.txt"
cat "$work/large.txt" >/dev/null  # from the page cache
echo "| start, load and quit on an 80x25 tmux terminal | Ostrel s | vim s | Ostrel / vim: median (range) | Ostrel CPU s | vim CPU s | Ostrel / vim, CPU: median (range) | goal |"
echo "|---|---|---|---|---|---|---|---|"
echo "| 5 lines, $runs rounds | $(pairs "$work/five.txt" "$runs") | at most 0.95 |"
large=$(( (runs + 2) / 3 ))
echo "| $lines lines ($(awk -v b="$(stat -c %s "$work/large.txt")" 'BEGIN { printf "%.0f", b / 1e6 }') MB), $large rounds | $(pairs "$work/large.txt" "$large") | at most 0.5 |"
