#!/usr/bin/env bash
# Times whole processes that change or walk a large file many times over, Ostrel against
# full-screen vim, both on a tmux terminal of their own and both driven by a script, so
# nothing is typed (Ostrel: a profile of plain commands; vim: a file of ex commands run
# with -S):
#   load            load the file and quit
#   putd top        10,000 single-line PUTDs from line 10     vim: 10,000 :delete from line 10
#   get top / end   1,000 GETs of a one-line file after line 1 (after the last line)
#                                                             vim: 1,000 :read of the same file
#   jump far / near 1,000 jumps to :(n-10) (to :2)             vim: the same line numbers
#   jump both       1,000 jumps alternating between the two
# Each case runs Ostrel and vim in turn, BENCH_RUNS times; the table gives the median of
# each side and the median of the ratios of the pairs, and the ratios of the pairs of cases
# the goals compare (GET at the top against at the end, far jumps against near ones).
# Not run by the test suite.
#
#   bench/linenumbers.sh [BUILD_DIR]     (default: build; needs BUILD_DIR/ostrel and tmux)
#
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_RUNS (runs per case and side, default 5), BENCH_LINES (default 1000000),
# BENCH_CASES (the cases to run, default all: load putd get jump).
# vim is optional: without it its columns say "n/a".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
ostrel=$build/ostrel
runs=${BENCH_RUNS:-5}
lines=${BENCH_LINES:-1000000}
cases=${BENCH_CASES:-"load putd get jump"}

[ -x "$ostrel" ] || { echo "No $ostrel: build the project first." >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed to give each side a terminal." >&2; exit 1; }
vim=$(command -v vim || true)
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2

benchscratch numbers

# Lines of 48 to 61 bytes with their LF, about 60 bytes on average.

# Runs the command line on a terminal of its own in the scratch directory; prints the
# seconds it ran, or n/a when it did not finish within five minutes.
onterminal() {
  local out=$work/run.time
  rm -f "$out"
  {
    echo "cd $(printf '%q' "$work")"
    echo 'start=$(date +%s.%N)'
    printf '%q ' "$@"
    echo '2>/dev/null'
    echo 'end=$(date +%s.%N)'
    echo "echo \"\$start \$end\" >$(printf '%q' "$out.tmp")"
    echo "mv $(printf '%q' "$out.tmp") $(printf '%q' "$out")"
    echo "tmux -L $socket wait-for -S finished"
  } >"$work/run.sh"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "sh $work/run.sh"
  timeout 300 tmux -L "$socket" wait-for finished || true
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  if [ -f "$out" ]; then
    read -r start end <"$out"
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
  else
    echo n/a
  fi
}

ours() { onterminal "$ostrel" -NOLOGO -PROFILE "$work/$1.mac" "$file"; }
theirs() { [ -n "$vim" ] && onterminal "$vim" -u NONE -i NONE -N -n -S "$work/$1.vim" "$file" || echo n/a; }

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0 || v[1] == "n/a") print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { { [ "$1" = n/a ] || [ "$2" = n/a ]; } && echo n/a || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A script of the first line, then the second one repeated, then the last one.
script() {
  local name=$1 head=$2 body=$3 count=$4 tail=$5
  {
    [ -n "$head" ] && printf '%s\n' "$head"
    awk -v n="$count" -v b="$body" 'BEGIN { for (i = 0; i < n; i++) print b }'
    printf '%s\n' "$tail"
  } >"$work/$name"
}
# Jumps alternating between two lines.
alternating() {
  awk -v n="$2" -v a="$3" -v b="$4" -v t="$5" 'BEGIN { for (i = 0; i < n; i++) print (i % 2 ? b : a); print t }' >"$work/$1"
}

file=$work/lines.txt
makefile "$lines" "$file"
cat "$file" >/dev/null  # everything reads from the page cache
printf 'the line that GET and :read insert\n' >"$work/one.txt"
cp "$work/one.txt" "$work/@OSTREL@.TMP"
far=$((lines - 10))

script load.mac "" "" 0 QQUIT
script load.vim "" "" 0 'qa!'
script putd.mac ':10' PUTD 10000 QQUIT
script putd.vim ':10' delete 10000 'qa!'
script gettop.mac ':1' GET 1000 QQUIT
script gettop.vim ':1' "read $work/one.txt" 1000 'qa!'
script getend.mac BOTTOM GET 1000 QQUIT
script getend.vim ':$' "read $work/one.txt" 1000 'qa!'
script jumpfar.mac '' ":$far" 1000 QQUIT
script jumpfar.vim '' ":$far" 1000 'qa!'
script jumpnear.mac '' ':2' 1000 QQUIT
script jumpnear.vim '' ':2' 1000 'qa!'
alternating jumpboth.mac 1000 ":$far" ':2' QQUIT
alternating jumpboth.vim 1000 ":$far" ':2' 'qa!'

# Runs both sides of a case in turn; sets <case>_ours, <case>_theirs and <case>_ratio to
# the medians, and keeps each run's time in <case>_runs for the ratios between cases.
declare -A median_ours median_theirs median_ratio runs_ours
measure() {
  local name=$1 a b all_a="" all_b="" all_r=""
  for _ in $(seq "$runs"); do
    a=$(ours "$name")
    b=$(theirs "$name")
    # The exchange file must hold the one line again for the next GET run.
    cp "$work/one.txt" "$work/@OSTREL@.TMP"
    all_a="$all_a $a" all_b="$all_b $b" all_r="$all_r $(ratio "$a" "$b")"
  done
  median_ours[$name]=$(echo "$all_a" | median)
  median_theirs[$name]=$(echo "$all_b" | median)
  median_ratio[$name]=$(echo "$all_r" | median)
  runs_ours[$name]=$all_a
}
# The median of the ratios of the runs of two cases, run by run.
pairratio() {
  local -a a b
  read -r -a a <<<"${runs_ours[$1]}"
  read -r -a b <<<"${runs_ours[$2]}"
  local i out=""
  for i in "${!a[@]}"; do out="$out $(ratio "${a[$i]}" "${b[$i]}")"; done
  echo "$out" | median
}

row() { echo "| $1 | ${median_ours[$2]} | ${median_theirs[$2]} | ${median_ratio[$2]} | $3 |"; }

for c in $cases; do
  case $c in
    load) measure load ;;
    putd) measure putd ;;
    get) measure gettop; measure getend ;;
    jump) measure jumpfar; measure jumpnear; measure jumpboth ;;
  esac
done

echo "| case ($lines lines, median of $runs runs) | Ostrel s | vim s | Ostrel / vim | goal |"
echo "|---|---|---|---|---|"
for c in $cases; do
  case $c in
    load) row "load and quit" load "<= 0.6" ;;
    putd) row "10,000 PUTD from line 10" putd "<= 1.0" ;;
    get)
      row "1,000 GET after line 1" gettop ""
      row "1,000 GET after the last line" getend ""
      ;;
    jump)
      row "1,000 jumps to :$far" jumpfar ""
      row "1,000 jumps to :2" jumpnear ""
      row "1,000 jumps, :$far and :2 in turn" jumpboth ""
      ;;
  esac
done
for c in $cases; do
  case $c in
    get) echo "| GET after line 1 / after the last line | $(pairratio gettop getend) | | | <= 2 |" ;;
    jump) echo "| jumps to :$far / to :2 | $(pairratio jumpfar jumpnear) | | | <= 2 |" ;;
  esac
done
