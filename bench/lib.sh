# What the benchmark scripts share: the benchmark file and the timing helpers.
# Source it; a script that needs another form of one of them defines its own
# after it.

# Lines of 48 to 61 bytes with their LF, each holding the word "fox" once.
makefile() {
  awk -v n="$1" 'BEGIN {
    tail = " abcdefghijklm"
    for (i = 0; i < n; i++) printf "%09d the quick brown fox jumps over the lazy dog%s\n", i, substr(tail, 1, i % 14 == 0 ? 0 : i % 14 + 1)
  }' >"$2"
}

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# The median of the values; n/a when one of them is.
median() {
  if printf '%s\n' "$@" | grep -qx 'n/a'; then echo n/a; return; fi
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { { [ "$1" = n/a ] || [ "$2" = n/a ]; } && echo n/a || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
