#!/usr/bin/env bash
# Times whole processes deleting 10,000 lines one at a time near the top of a large file and
# writing it, side by side in each round:
#   Ostrel:  :50, then 10,000 lines of DELETE 1, then FILE     (a profile of plain commands)
#   vim:     10,000 lines of :50delete, then :wq              (Ex commands on standard input)
# The rounds take the two in turn; the table gives the median time of each and the median
# of the per-round ratios (the machine is shared and noisy). Both files are checked byte for
# byte against the source without lines 50 to 10049. Prints a Markdown table. Not run by the
# tests.
#
#   bench/deletecommand.sh [BUILD_DIR]     (default: build)
#
# The lines are those of the other benchmarks (about 60 bytes). The editor runs on a tmux
# terminal; where it cannot, BUILD_DIR/bench/editbench runs the same commands without one.
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_RUNS (rounds, default 3), BENCH_LINES (default 1000000), BENCH_DELETES
# (default 10000). vim is optional: without it its columns say "n/a".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
ostrel=$build/ostrel
editbench=$build/bench/editbench
runs=${BENCH_RUNS:-3}
lines=${BENCH_LINES:-1000000}
deletes=${BENCH_DELETES:-10000}
first=50

vim=$(command -v vim || true)
tmux=$(command -v tmux || true)
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2

benchscratch deletebench

# Runs the command with standard input from a file (or none); prints the seconds.
timed() {
  local input=$1 start end
  shift
  start=$(now)
  "$@" >/dev/null 2>&1 <"$input" || true
  end=$(now)
  elapsed "$start" "$end"
}

# The macro: the current line goes to line 50 and each DELETE takes the line there.
macro() {
  local count=$1
  echo ":$first"
  for _ in $(seq "$count"); do echo "DELETE 1"; done
  echo "FILE"
}

source=$work/source.txt
makefile "$lines" "$source"
expected=$work/expected.txt
sed "${first},$((first + deletes - 1))d" "$source" >"$expected"
macro "$deletes" >"$work/delete.mac"
{
  for _ in $(seq "$deletes"); do echo "${first}delete"; done
  echo "wq"
} >"$work/vim.ex"
cat "$source" >/dev/null  # everything reads from the page cache

runner=editor
if [ ! -x "$ostrel" ] || [ -z "$tmux" ]; then
  runner=editbench
else
  makefile 100 "$work/probe.txt"
  macro 3 >"$work/probe.mac"
  timededitor "$work/probe.mac" "$work/probe.txt" >/dev/null
  [ "$(wc -l <"$work/probe.txt")" -eq 97 ] || runner=editbench
fi
if [ "$runner" = editbench ] && [ ! -x "$editbench" ]; then
  echo "The editor does not run its profile here and $editbench is missing: build the project first." >&2
  exit 1
fi
[ "$runner" = editor ] || echo "The editor cannot run its profile here: bench/editbench runs the same commands." >&2
if [ "$runner" = editbench ]; then
  mapfile -t commands <"$work/delete.mac"
fi

work_file=$work/work.txt
ours=() vims=() vsvim=()
check=same
for _ in $(seq "$runs"); do
  cp "$source" "$work_file"
  if [ "$runner" = editor ]; then
    t=$(timededitor "$work/delete.mac" "$work_file")
  else
    t=$(timed /dev/null "$editbench" "$work_file" "${commands[@]}")
  fi
  cmp -s "$work_file" "$expected" || check=differs
  ours+=("$t")
  if [ -n "$vim" ]; then
    cp "$source" "$work_file"
    v=$(timed "$work/vim.ex" "$vim" -u NONE -i NONE -N -n -es "$work_file")
    cmp -s "$work_file" "$expected" || check=differs
  else
    v=n/a
  fi
  vims+=("$v")
  vsvim+=("$(ratio "$t" "$v")")
done
[ "$check" = same ] || echo "warning: a file after the deletes differs from the expected one" >&2

echo "| $deletes single-line deletes at line $first and saving ($lines lines, run by $runner, median of $runs) | s | Ostrel / it | goal |"
echo "|---|---|---|---|"
echo "| Ostrel DELETE 1 | $(median "${ours[@]}") | | |"
echo "| vim :${first}delete | $(median "${vims[@]}") | $(median "${vsvim[@]}") | <= 1.0 |"
echo
echo "Both files byte for byte as expected: $check."
