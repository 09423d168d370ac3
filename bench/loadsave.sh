#!/usr/bin/env bash
# Times whole processes loading (and loading and saving) large files: Ostrel's filebench
# against vim doing the same, with GNU time -v for the peak memory. Prints a Markdown table.
#
#   bench/loadsave.sh [BUILD_DIR]        (default: build; needs BUILD_DIR/bench/filebench)
#
# Environment: BENCH_DIR (scratch directory, default a new one under /tmp, removed at the
# end), BENCH_RUNS (runs per measurement, the fastest counts; default 3), BENCH_SIZES
# (line counts, default "1000000 10000000").
# vim and /usr/bin/time are optional: without them their columns say "n/a".
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
filebench=$build/bench/filebench
runs=${BENCH_RUNS:-3}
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

if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/ostrel-bench-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi

# Lines of 48 to 61 bytes with their LF, about 60 bytes on average, no trailing blanks.
makefile() {
  awk -v n="$1" 'BEGIN {
    tail = " abcdefghijklm"
    for (i = 0; i < n; i++) printf "%09d the quick brown fox jumps over the lazy dog%s\n", i, substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
  }' >"$2"
}

# Runs the command: prints "seconds kilobytes" (kilobytes "n/a" without GNU time).
measure() {
  local out=$work/time.out
  if [ -n "$gnutime" ]; then
    "$gnutime" -v -o "$out" "$@" >/dev/null 2>&1 </dev/null
    awk -F': ' '
      /Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
      /Maximum resident set size/ { kb = $2 }
      END { printf "%.3f %d\n", s, kb }' "$out"
  else
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 </dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f n/a\n", b - a }'
  fi
}

# The fastest of the runs, with its peak memory.
best() {
  local fastest="" line
  for _ in $(seq "$runs"); do
    line=$(measure "$@")
    if [ -z "$fastest" ] || awk -v a="${line% *}" -v b="${fastest% *}" 'BEGIN { exit !(a < b) }'; then
      fastest=$line
    fi
  done
  echo "$fastest"
}

mib() { [ "$1" = n/a ] && echo n/a || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { [ "$2" = n/a ] && echo n/a || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "| file | case | Ostrel s | vim s | ratio | goal | Ostrel peak MiB | budget MiB | vim peak MiB |"
echo "|---|---|---|---|---|---|---|---|---|"
for lines in $sizes; do
  file=$work/lines-$lines.txt
  makefile "$lines" "$file"
  bytes=$(stat -c %s "$file")
  budget=$(awk -v b="$bytes" -v n="$lines" 'BEGIN { printf "%.1f", (b + 32 * n) / 1048576 + 16 }')
  label="$lines lines, $(awk -v b="$bytes" 'BEGIN { printf "%.0f", b / 1e6 }') MB"
  cat "$file" >/dev/null  # both read from the page cache

  for case in load save; do
    read -r ours ourkb < <(best "$filebench" "$case" "$file")
    if [ -n "$vim" ]; then
      if [ "$case" = load ]; then
        read -r theirs theirkb < <(best "$vim" -u NONE -i NONE -N -n -es -c 'qa!' "$file")
      else
        read -r theirs theirkb < <(best "$vim" -u NONE -i NONE -N -n -es -c 'set fsync' -c 'w' -c 'qa!' "$file")
      fi
    else
      theirs=n/a theirkb=n/a
    fi
    goal=$([ "$case" = load ] && echo "<= 0.6" || echo "<= 0.5")
    name=$([ "$case" = load ] && echo "load" || echo "load + save, fsync")
    echo "| $label | $name | $ours | $theirs | $(ratio "$ours" "$theirs") | $goal | $(mib "$ourkb") | $budget | $(mib "$theirkb") |"
  done
  rm -f "$file"
done
