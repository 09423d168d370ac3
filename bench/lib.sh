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
# The smallest and the largest of the values, as "a-b"; n/a when one of them is.
spread() {
  if printf '%s\n' "$@" | grep -qx 'n/a'; then echo n/a; return; fi
  printf '%s\n' "$@" | sort -g | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%.2f-%.2f", a, b }'
}

# The processes a benchmark starts run on the CPUs BENCH_CPUS names (taskset -c), when it
# is set and taskset is there; on a shared machine pinning keeps both sides of a pair on
# the same cores.
pinned() {
  if [ -n "${BENCH_CPUS:-}" ] && command -v taskset >/dev/null; then
    taskset -c "$BENCH_CPUS" "$@"
  else
    "$@"
  fi
}

# Runs the command with no terminal; prints the seconds.
timed() {
  local start end
  start=$(now)
  "$@" >/dev/null 2>&1 </dev/null || true
  end=$(now)
  elapsed "$start" "$end"
}

# Runs the command line (a shell text) on a terminal of its own, 80x25 (the tmux server
# $socket); prints the seconds it ran, n/a when it did not end. The clock is read on that
# terminal, right before and after the command, so tmux's own start is not counted.
# Needs $work and $socket.
timedpty() {
  local command=$1 out=$work/pty.time
  rm -f "$out"
  cat >"$work/pty.sh" <<SCRIPT
start=\$(date +%s.%N)
$command
end=\$(date +%s.%N)
echo "\$start \$end" >$(printf '%q' "$out.tmp")
mv $(printf '%q' "$out.tmp") $(printf '%q' "$out")
tmux -L $socket wait-for -S finished
SCRIPT
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "sh $work/pty.sh"
  timeout 600 tmux -L "$socket" wait-for finished || true
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  if [ -f "$out" ]; then
    read -r start end <"$out"
    elapsed "$start" "$end"
  else
    echo n/a
  fi
}

# Runs the editor with the profile on the file on a terminal of its own; prints the
# seconds as timedpty does. Needs $ostrel, $work and $socket.
timededitor() {
  local cpus=""
  if [ -n "${BENCH_CPUS:-}" ] && command -v taskset >/dev/null; then cpus="taskset -c $BENCH_CPUS "; fi
  timedpty "$cpus$(printf '%q' "$ostrel") -NOLOGO -PROFILE $(printf '%q' "$1") $(printf '%q' "$2") 2>/dev/null"
}

# The scratch directory $work for the benchmark NAME (BENCH_DIR, or a new one under /tmp
# that goes at the end) and the name $socket of its own tmux server. At the exit the server
# is killed and a new directory removed, after the function benchcleanup where the script
# defines one (for what else it made).
benchscratch() {
  if [ -n "${BENCH_DIR:-}" ]; then
    work=$BENCH_DIR
    mkdir -p "$work"
  else
    work=$(mktemp -d "/tmp/ostrel-$1-XXXXXX")
  fi
  socket="ostrel-$1-$$"
  trap benchexit EXIT
}
benchexit() {
  if declare -F benchcleanup >/dev/null; then benchcleanup; fi
  if command -v tmux >/dev/null; then tmux -L "$socket" kill-server >/dev/null 2>&1 || true; fi
  [ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
}
