#!/usr/bin/env bash
# What UTF-8 text costs, in whole editor processes on a terminal of their own (tmux), the
# locale C.UTF-8. Prints two Markdown tables. Not run by the suite.
#   (a) this build against the build of the commit before the UTF-8 work (bcc3450, built
#       here into a scratch folder) on the ASCII file: load (then QQUIT), C /alpha/omega/ * *
#       then FILE, L /needle/ on the last line then QQUIT. Goal: at most 1.03.
#   (b) this build on a UTF-8 file of the same size in bytes (accented words and CJK on
#       every line) against the ASCII file, the same three cases. Goal: at most 1.3.
# The two sides of each row run in turn, BENCH_RUNS times (default 5), the first side first
# in odd runs and second in even ones; a row shows the median seconds of each side and the
# median of the run-by-run ratios.
#
#   bench/utf8.sh [BUILD_DIR]      (default: build; needs BUILD_DIR/ostrel)
#
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_LINES (default 1000000), BENCH_BASE (the commit to compare with, default
# bcc3450), BENCH_BASE_BUILD (an existing build of it, to skip building one).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${BENCH_RUNS:-5}
lines=${BENCH_LINES:-1000000}
base=${BENCH_BASE:-bcc3450}
new=$build/ostrel
[ -x "$new" ] || { echo "No $new: build the project first." >&2; exit 1; }
command -v tmux >/dev/null || { echo "tmux is needed: the editor runs on a terminal." >&2; exit 1; }

basetree=""
benchcleanup() {
  [ -n "$basetree" ] && git -C "$here" worktree remove --force "$basetree" >/dev/null 2>&1 || true
}
benchscratch utf8bench
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE

# The build to compare with: the same build type as this one.
if [ -n "${BENCH_BASE_BUILD:-}" ]; then
  old=$BENCH_BASE_BUILD/ostrel
else
  basetree=$work/base-tree
  git -C "$here" worktree add --detach "$basetree" "$base" >/dev/null 2>&1
  buildtype=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  echo "Building $base (${buildtype:-RelWithDebInfo}) in $work/base-build ..." >&2
  cmake -S "$basetree" -B "$work/base-build" -DCMAKE_BUILD_TYPE="${buildtype:-RelWithDebInfo}" -DOSTREL_BENCH=OFF >/dev/null
  cmake --build "$work/base-build" -j8 --target ostrel >/dev/null
  old=$work/base-build/ostrel
fi
[ -x "$old" ] || { echo "No $old." >&2; exit 1; }

# The same lines in both files, byte for byte as long: "quick brown" and "lazy dog" become
# accented words and two CJK characters in the UTF-8 one.
makefiles() {
  awk -v n="$1" -v ascii="$2" -v utf8="$3" 'BEGIN {
    tail = " abcdefghijklm"
    for (i = 0; i < n; i++) {
      t = substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
      printf "%09d the quick brown alpha jumps over the lazy dog%s\n", i, t >ascii
      printf "%09d the qüick brówn alpha jumps over the 懒狗%s\n", i, t >utf8
    }
  }'
}
makefiles "$lines" "$work/ascii.txt" "$work/utf8.txt"
[ "$(wc -c <"$work/ascii.txt")" = "$(wc -c <"$work/utf8.txt")" ] || echo "warning: the files differ in size" >&2
for kind in ascii utf8; do
  cp "$work/$kind.txt" "$work/$kind-needle.txt"
  echo "the needle is on the last line" >>"$work/$kind-needle.txt"
  sed 's/alpha/omega/g' "$work/$kind.txt" >"$work/$kind-expected.txt"
done
printf 'QQUIT\n' >"$work/load.mac"
printf 'C /alpha/omega/ * *\nFILE\n' >"$work/change.mac"
printf 'L /needle/\nQQUIT\n' >"$work/locate.mac"

# One timed run: case (load, change, locate), the editor, the file kind.
runcase() {
  local case=$1 editor=$2 kind=$3 file t
  case $case in
    load) file=$work/$kind.txt ;;
    change) file=$work/work.txt; cp "$work/$kind.txt" "$file" ;;
    locate) file=$work/$kind-needle.txt ;;
  esac
  ostrel=$editor
  t=$(timededitor "$work/$case.mac" "$file")
  if [ "$case" = change ] && ! cmp -s "$file" "$work/$kind-expected.txt"; then
    echo "warning: the changed $kind file is not the expected one ($editor)" >&2
  fi
  echo "$t"
}

# A row: the case, then each side as "editor kind"; prints the medians and the ratio
# (second side over first).
pairedrow() {
  local case=$1 first=$2 second=$3 i a b
  local -a as=() bs=() ratios=()
  for i in $(seq "$runs"); do
    if [ $((i % 2)) = 1 ]; then
      a=$(runcase "$case" $first); b=$(runcase "$case" $second)
    else
      b=$(runcase "$case" $second); a=$(runcase "$case" $first)
    fi
    as+=("$a"); bs+=("$b"); ratios+=("$(ratio "$b" "$a")")
  done
  echo "$(median "${as[@]}") $(median "${bs[@]}") $(median "${ratios[@]}")"
}

cat "$work"/*.txt >/dev/null  # everything reads from the page cache
echo "| (a) ASCII file, $lines lines | $base s | this build s | ratio | goal |"
echo "|---|---|---|---|---|"
for case in load change locate; do
  read -r a b r < <(pairedrow "$case" "$old ascii" "$new ascii")
  echo "| $case | $a | $b | $r | <= 1.03 |"
done
echo
echo "| (b) this build, $lines lines | ASCII s | UTF-8 s | ratio | goal |"
echo "|---|---|---|---|---|"
for case in load change locate; do
  read -r a b r < <(pairedrow "$case" "$new ascii" "$new utf8")
  echo "| $case | $a | $b | $r | <= 1.3 |"
done
