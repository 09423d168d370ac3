#!/usr/bin/env bash
# Times whole processes loading (and loading and saving) large files: Ostrel's filebench
# against vim doing the same, with GNU time -v for the peak memory. Each file is loaded
# again with every line indented by a tab, against vim and against unindented lines of the
# same size and lines indented by blanks. Prints a Markdown table.
#
#   bench/loadsave.sh [BUILD_DIR]        (default: build; needs BUILD_DIR/bench/filebench)
#
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_RUNS (runs per measurement; default 7), BENCH_SIZES
# (line counts, default "1000000 10000000").
# Each measurement runs Ostrel and the other side in turn, BENCH_RUNS times; the table shows
# the median times and the median of the paired ratios.
# vim and /usr/bin/time are optional: without them their columns say "n/a".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
filebench=$build/bench/filebench
runs=${BENCH_RUNS:-7}
sizes=${BENCH_SIZES:-"1000000 10000000"}

if [ ! -x "$filebench" ]; then
  echo "No $filebench: build the project first (it needs Google Benchmark installed)." >&2
  exit 1
fi
vim=$(command -v vim || true)
gnutime=/usr/bin/time
[ -x "$gnutime" ] && "$gnutime" -v true >/dev/null 2>&1 || gnutime=""
[ -n "$vim" ] || echo "vim not found: its columns are skipped." >&2
[ -n "$gnutime" ] || echo "GNU time (/usr/bin/time) not found: peak memory is skipped, wall time comes from bash." >&2

benchscratch bench

# Runs the command: prints "seconds kilobytes" (kilobytes "n/a" without GNU time). The
# seconds come from the clock around the process (GNU time counts only in hundredths).
measure() {
  local out=$work/time.out start end
  start=$(date +%s%N)
  if [ -n "$gnutime" ]; then
    "$gnutime" -v -o "$out" "$@" >/dev/null 2>&1 </dev/null
  else
    "$@" >/dev/null 2>&1 </dev/null
  fi
  end=$(date +%s%N)
  if [ -n "$gnutime" ]; then
    awk -v ns=$((end - start)) -F': ' '/Maximum resident set size/ { kb = $2 } END { printf "%.3f %d\n", ns / 1e9, kb }' "$out"
  else
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f n/a\n", ns / 1e9 }'
  fi
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs two commands in turn, runs times (the machine is shared: both sides meet the same
# load), the second one empty for none. Prints "ours ourkb theirs theirkb ratio": the median
# seconds of each, the largest peak of each, the median of the ratios of the pairs.
paired() {
  local -a first=() second=()
  while [ "$1" != "--" ]; do first+=("$1"); shift; done
  shift
  second=("$@")
  local -a ours=() theirs=() ratios=()
  local ourkb=0 theirkb=n/a line
  for _ in $(seq "$runs"); do
    line=$(measure "${first[@]}")
    ours+=("${line% *}")
    ourkb=$(awk -v a="$ourkb" -v b="${line#* }" 'BEGIN { print (b == "n/a" ? b : (a == "n/a" || b + 0 > a + 0 ? b : a)) }')
    if [ ${#second[@]} -gt 0 ]; then
      line=$(measure "${second[@]}")
      theirs+=("${line% *}")
      theirkb=$(awk -v a="$theirkb" -v b="${line#* }" 'BEGIN { print (b == "n/a" ? b : (a == "n/a" || b + 0 > a + 0 ? b : a)) }')
      ratios+=("$(awk -v a="${ours[-1]}" -v b="${line% *}" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')")
    fi
  done
  if [ ${#second[@]} -gt 0 ]; then
    echo "$(median "${ours[@]}") $ourkb $(median "${theirs[@]}") $theirkb $(median "${ratios[@]}")"
  else
    echo "$(median "${ours[@]}") $ourkb n/a n/a n/a"
  fi
}

mib() { [ "$1" = n/a ] && echo n/a || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { [ "$1" = n/a ] && echo n/a || awk -v r="$1" 'BEGIN { printf "%.2f", r }'; }

echo "| file | case | Ostrel s | vim s | ratio | goal | Ostrel peak MiB | budget MiB | vim peak MiB |"
echo "|---|---|---|---|---|---|---|---|---|"
for lines in $sizes; do
  file=$work/lines-$lines.txt
  makefile "$lines" "$file"
  bytes=$(stat -c %s "$file")
  budget=$(awk -v b="$bytes" -v n="$lines" 'BEGIN { printf "%.1f", (b + 32 * n) / 1048576 + 16 }')
  label="$lines lines, $(awk -v b="$bytes" 'BEGIN { printf "%.0f", b / 1e6 }') MB"
  # The same lines indented with a tab, and to compare with, unindented lines of the same
  # size on disk and lines indented by blanks, the same text in memory.
  tabbed=$work/tabs-$lines.txt
  plain=$work/plain-$lines.txt
  blanks=$work/blanks-$lines.txt
  sed 's/^/\t/' "$file" >"$tabbed"
  sed 's/^/x/' "$file" >"$plain"
  sed 's/^/        /' "$file" >"$blanks"
  cat "$file" "$tabbed" "$plain" "$blanks" >/dev/null  # everything reads from the page cache

  vimload=()
  vimsave=()
  if [ -n "$vim" ]; then
    vimload=("$vim" -u NONE -i NONE -N -n -es -c 'qa!')
    vimsave=("$vim" -u NONE -i NONE -N -n -es -c 'set fsync' -c 'w' -c 'qa!')
  fi
  for case in load save tabs; do
    # The budget of the file loaded, whose text in memory is the size of the file.
    [ "$case" = tabs ] && budget=$(awk -v b="$(stat -c %s "$blanks")" -v n="$lines" 'BEGIN { printf "%.1f", (b + 32 * n) / 1048576 + 16 }')
    case $case in
      load) subject=$file name="load" goal="<= 0.6" other=("${vimload[@]}") ;;
      save) subject=$file name="load + save, fsync" goal="<= 0.5" other=("${vimsave[@]}") ;;
      tabs) subject=$tabbed name="load, lines indented by a tab" goal="<= 0.6" other=("${vimload[@]}") ;;
    esac
    command=$([ "$case" = save ] && echo save || echo load)
    if [ ${#other[@]} -gt 0 ]; then
      read -r ours ourkb theirs theirkb r < <(paired "$filebench" "$command" "$subject" -- "${other[@]}" "$subject")
    else
      read -r ours ourkb theirs theirkb r < <(paired "$filebench" "$command" "$subject" --)
    fi
    echo "| $label | $name | $ours | $theirs | $(ratio "$r") | $goal | $(mib "$ourkb") | $budget | $(mib "$theirkb") |"
  done
  read -r tabs _ _ _ r < <(paired "$filebench" load "$tabbed" -- "$filebench" load "$plain")
  echo "| $label | load, lines indented by a tab, against unindented lines of the same size | $tabs | | $(ratio "$r") | <= 1.0 | | | |"
  read -r tabs _ _ _ r < <(paired "$filebench" load "$tabbed" -- "$filebench" load "$blanks")
  echo "| $label | load, lines indented by a tab, against lines indented by blanks (the same text) | $tabs | | $(ratio "$r") | <= 1.0 | | | |"
  rm -f "$file" "$tabbed" "$plain" "$blanks"
done
