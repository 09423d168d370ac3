#!/usr/bin/env bash
# Times whole processes sorting a large file by its first ten columns and writing it to a
# new name, side by side in each round (the order of the sides alternates from round to
# round, so that neither always meets the machine right after the other):
#   Ostrel:   SORT * 1 10  then  FILE new.txt      (a profile of plain commands)
#   vim:      :sort r /^.\{,10}/  then  :w new.txt
#   GNU sort: sort --parallel=1 -s -k1.1,1.10 (stable, LC_ALL=C: bytes compared as bytes)
# The rounds take the three in turn; the table gives the median time of each and the median
# of the per-round ratios (the machine is shared and noisy). Ostrel's file is checked byte for
# byte against GNU sort's stable result. The memory the sort adds is the difference of the
# peak resident sizes of BUILD_DIR/bench/editbench with and without the SORT (both load the
# file and write it to a new name), per line. Prints a Markdown table. Not run by the tests.
#
#   bench/sortcommand.sh [BUILD_DIR]     (default: build)
#
# The lines are those of the other benchmarks (about 60 bytes) behind a key of ten digits in
# random order with repeats, so that the stable order of equal keys shows; no line ends in a
# blank. The editor runs on a tmux terminal; where it cannot, editbench runs the same
# commands without one. Environment: BENCH_DIR (scratch directory, default a new one under
# /tmp, removed at the end), BENCH_RUNS (rounds, default 5), BENCH_SIZES (line counts,
# default "100000 1000000"), BENCH_VIMLINES (vim takes part up to this many lines, default
# 1000000: its sort is some fifteen times slower), BENCH_CPUS (taskset -c for every side).
# vim, GNU sort and /usr/bin/time are optional: without them their columns say "n/a".
# The table gives, per size, the median seconds and the median and range of the per-round
# ratios.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
ostrel=$build/ostrel
editbench=$build/bench/editbench
[ -x "$editbench" ] || editbench=$here/build/bench/editbench  # a release build has no benchmarks: the memory is the same
runs=${BENCH_RUNS:-5}
sizes=${BENCH_SIZES:-${BENCH_LINES:-"100000 1000000"}}
vimlines=${BENCH_VIMLINES:-1000000}

vim=$(command -v vim || true)
tmux=$(command -v tmux || true)
gnusort=$(command -v sort || true)
if [ -n "$gnusort" ] && ! "$gnusort" --version 2>/dev/null | grep -q GNU; then gnusort=""; fi
gnutime=/usr/bin/time
[ -x "$gnutime" ] && "$gnutime" -f %M true >/dev/null 2>&1 || gnutime=""
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2
[ -n "$gnusort" ] || echo "GNU sort not found: its columns and the byte check are skipped." >&2
[ -n "$gnutime" ] || echo "GNU time (/usr/bin/time) not found: the memory is not measured." >&2

benchscratch sortbench

# A key of ten digits (some 400,000 different ones), then the line's own number, so that
# lines with equal keys can be told apart.
makefile() {
  awk -v n="$1" 'BEGIN {
    srand(7)
    for (i = 0; i < n; i++) {
      k = int(rand() * 400000); m = i % 14
      printf "%05d%05d the quick brown fox jumps over the lazy dog %07d%s\n", int(k / 7), k % 100000, i,
        m ? " " substr("abcdefghijklmn", 1, m) : ""
    }
  }' >"$2"
}

sorted=$work/sorted.txt
runner=editor
if [ ! -x "$ostrel" ] || [ -z "$tmux" ]; then
  runner=editbench
else
  makefile 100 "$work/probe.txt"
  printf 'SORT * 1 10\nFILE %s\n' "$work/probe.sorted" >"$work/probe.mac"
  timededitor "$work/probe.mac" "$work/probe.txt" >/dev/null
  [ -f "$work/probe.sorted" ] || runner=editbench
fi
if [ "$runner" = editbench ] && [ ! -x "$editbench" ]; then
  echo "The editor does not run its profile here and $editbench is missing: build the project first." >&2
  exit 1
fi
[ "$runner" = editor ] || echo "The editor cannot run its profile here: bench/editbench runs the same commands." >&2
printf 'SORT * 1 10\nFILE %s\n' "$sorted" >"$work/sort.mac"

echo "| SORT * 1 10 and FILE, run by $runner, $runs rounds | Ostrel s | GNU sort -s s | Ostrel / GNU sort: median (range) | vim s | Ostrel / vim | same bytes as GNU sort | added bytes a line |"
echo "|---|---|---|---|---|---|---|---|"
for lines in $sizes; do
  source=$work/source.txt
  makefile "$lines" "$source"
  cat "$source" >/dev/null  # everything reads from the page cache
  withvim=$vim
  [ "$lines" -le "$vimlines" ] || withvim=""
  ours=() vims=() gnus=() vsvim=() vsgnu=()
  check=n/a
  oursort() {
    rm -f "$sorted"
    if [ "$runner" = editor ]; then
      timededitor "$work/sort.mac" "$source"
    else
      timed pinned "$editbench" "$source" 'SORT * 1 10' "FILE $sorted"
    fi
  }
  gnusortrun() { timed pinned env LC_ALL=C "$gnusort" --parallel=1 -s -k1.1,1.10 -o "$work/gnu.txt" "$source"; }
  for round in $(seq "$runs"); do
    g=n/a
    if [ $((round % 2)) -eq 1 ]; then
      t=$(oursort)
      [ -z "$gnusort" ] || g=$(gnusortrun)
    else
      [ -z "$gnusort" ] || g=$(gnusortrun)
      t=$(oursort)
    fi
    ours+=("$t")
    gnus+=("$g")
    if [ -n "$gnusort" ]; then
      if cmp -s "$sorted" "$work/gnu.txt"; then
        [ "$check" = differs ] || check=same
      else
        check=differs
      fi
    fi
    if [ -n "$withvim" ]; then
      v=$(timed pinned "$vim" -u NONE -i NONE -N -n -es -c 'sort r /^.\{,10}/' -c "w! $work/vim.txt" -c 'qa!' "$source")
    else
      v=n/a
    fi
    vims+=("$v")
    vsvim+=("$(ratio "$t" "$v")")
    vsgnu+=("$(ratio "$t" "$g")")
  done
  [ "$check" = differs ] && echo "warning: Ostrel's sorted file of $lines lines differs from GNU sort's stable result" >&2

  perline=n/a
  if [ -n "$gnutime" ] && [ -x "$editbench" ]; then
    peak() { "$gnutime" -f %M -o "$work/peak" "$@" >/dev/null 2>&1 </dev/null || true; cat "$work/peak"; }
    plain=$(peak "$editbench" "$source" "FILE $work/plain.txt")
    withsort=$(peak "$editbench" "$source" 'SORT * 1 10' "FILE $work/plain.txt")
    perline=$(awk -v a="$withsort" -v b="$plain" -v n="$lines" 'BEGIN { printf "%.1f", (a - b) * 1024 / n }')
  fi
  echo "| $lines lines | $(median "${ours[@]}") | $(median "${gnus[@]}") | $(median "${vsgnu[@]}") ($(spread "${vsgnu[@]}")) | $(median "${vims[@]}") | $(median "${vsvim[@]}") | $check | $perline |"
  rm -f "$source" "$sorted" "$work/gnu.txt" "$work/vim.txt"
done
