#!/usr/bin/env bash
# Times whole processes doing a CHANGE on every line of a large file and saving it, and a
# LOCATE of a string on the file's last line, against vim and sed doing the same. Ostrel
# runs a profile macro of plain commands, so nothing is typed:
#   change: C/fox/cat/ * *  then FILE      vim: :%s/fox/cat/ge and :wq   sed: s/fox/cat/g > new file
#   locate: L /needle/      then QQUIT     vim: /needle and :qa!
# Prints a Markdown table. Not run by the test suite.
#
#   bench/editcommands.sh [BUILD_DIR]     (default: build)
#
# The editor needs a terminal: it runs in a detached tmux session. Where it cannot (no tmux,
# or a probe file comes out unchanged), BUILD_DIR/bench/editbench stands in for it: the same
# command lines through the same dispatcher, without a terminal.
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_RUNS (runs per measurement, the fastest counts; default 3), BENCH_LINES
# (default 1000000). vim is optional: without it its columns say "n/a".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
ostrel=$build/ostrel
editbench=$build/bench/editbench
runs=${BENCH_RUNS:-3}
lines=${BENCH_LINES:-1000000}

vim=$(command -v vim || true)
tmux=$(command -v tmux || true)
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2

benchscratch editbench

# The fastest of the runs of a measuring command (each run after its setup).
best() {
  local setup=$1 fastest="" t
  shift
  for _ in $(seq "$runs"); do
    eval "$setup"
    t=$("$@")
    [ "$t" = n/a ] && { echo n/a; return; }
    if [ -z "$fastest" ] || awk -v a="$t" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then fastest=$t; fi
  done
  echo "$fastest"
}

ratio() { { [ "$1" = n/a ] || [ "$2" = n/a ]; } && echo n/a || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

source=$work/source.txt
makefile "$lines" "$source"
expected=$work/expected.txt
sed 's/fox/cat/g' "$source" >"$expected"
printf 'C/fox/cat/ * *\nFILE\n' >"$work/change.mac"
printf 'L /needle/\nQQUIT\n' >"$work/locate.mac"
located=$work/located.txt
cp "$source" "$located"
echo "the needle is on the last line" >>"$located"
cat "$source" "$located" >/dev/null  # everything reads from the page cache

# Does the editor carry out its profile? Try it once on a small file.
runner=editor
if [ ! -x "$ostrel" ] || [ -z "$tmux" ]; then
  runner=editbench
else
  makefile 100 "$work/probe.txt"
  timededitor "$work/change.mac" "$work/probe.txt" >/dev/null
  grep -q fox "$work/probe.txt" && runner=editbench
fi
if [ "$runner" = editbench ]; then
  if [ ! -x "$editbench" ]; then
    echo "The editor does not run its profile here and $editbench is missing: build the project first." >&2
    exit 1
  fi
  echo "The editor cannot run its profile here: bench/editbench runs the same commands." >&2
fi

work_file=$work/work.txt
if [ "$runner" = editor ]; then
  ours_change=$(best 'cp "$source" "$work_file"' timededitor "$work/change.mac" "$work_file")
else
  ours_change=$(best 'cp "$source" "$work_file"' timed "$editbench" "$work_file" 'C/fox/cat/ * *' FILE)
fi
cmp -s "$work_file" "$expected" || echo "warning: Ostrel's changed file differs from sed's" >&2
sed_change=$(best ':' timed sh -c 'sed "s/fox/cat/g" "$1" >"$2"' sh "$source" "$work/sed.txt")
if [ -n "$vim" ]; then
  vim_change=$(best 'cp "$source" "$work_file"' timed "$vim" -u NONE -i NONE -N -n -es -c '%s/fox/cat/ge' -c 'wq' "$work_file")
  vim_locate=$(best ':' timed "$vim" -u NONE -i NONE -N -n -es -c '/needle' -c 'qa!' "$located")
else
  vim_change=n/a vim_locate=n/a
fi
if [ "$runner" = editor ]; then
  ours_locate=$(best ':' timededitor "$work/locate.mac" "$located")
else
  ours_locate=$(best ':' timed "$editbench" "$located" 'L /needle/' QQUIT)
fi

echo "| case ($lines lines, run by $runner) | Ostrel s | vim s | sed s | vs vim | goal | vs sed | goal |"
echo "|---|---|---|---|---|---|---|---|"
echo "| CHANGE every line + FILE | $ours_change | $vim_change | $sed_change | $(ratio "$ours_change" "$vim_change") | <= 0.6 | $(ratio "$ours_change" "$sed_change") | <= 1.5 |"
echo "| LOCATE on the last line + QQUIT | $ours_locate | $vim_locate | n/a | $(ratio "$ours_locate" "$vim_locate") | <= 0.6 | n/a | |"
