#!/usr/bin/env bash
# A save killed with SIGKILL at a random moment leaves the file wholly old or wholly new:
# 50 trials of loading a 20 MB file and saving it over another, killed somewhere between the
# start and a little after the time a whole run takes.
#   bash tests/e2e/save_kill.sh path/to/ostrel   (the save helper stands beside it)
set -euo pipefail

helper="$(cd "$(dirname "$1")" && pwd)/ostrel_savehelper"
if [ ! -x "$helper" ]; then
  echo "FAIL: no save helper at $helper"
  exit 1
fi
trials=${SAVE_KILL_TRIALS:-50}
work=$(mktemp -d /tmp/ostrel-savekill-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Two texts of about 20 MB that differ in every line.
for kind in old new; do
  awk -v kind="$kind" 'BEGIN { for (i = 0; i < 420000; i++) printf "%s line %07d of the text that is being saved\n", kind, i }' >"$kind.txt"
done
[ "$(stat -c %s old.txt)" -gt 20000000 ] || { echo "FAIL: the test file is too small"; exit 1; }

now_ms() { date +%s%3N; }

# One run unkilled: how long a whole load and save takes here.
cp old.txt target.txt
start=$(now_ms)
"$helper" new.txt target.txt
duration=$(($(now_ms) - start))
cmp -s target.txt new.txt || { echo "FAIL: an unkilled save did not write the new text"; exit 1; }
[ "$duration" -gt 0 ] || duration=1

wholeold=0
wholenew=0
for trial in $(seq "$trials"); do
  cp old.txt target.txt
  delay=$((RANDOM * 32768 + RANDOM))
  delay=$((delay % (duration * 11 / 10 + 1)))
  "$helper" new.txt target.txt &
  pid=$!
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if cmp -s target.txt old.txt; then
    wholeold=$((wholeold + 1))
  elif cmp -s target.txt new.txt; then
    wholenew=$((wholenew + 1))
  else
    echo "FAIL: trial $trial (killed after ${delay} ms): the file is neither the old nor the new text"
    exit 1
  fi
  # A killed save may leave its unfinished new copy beside the file, and nothing else.
  for name in .[!.]* *; do
    case "$name" in
      old.txt | new.txt | target.txt | '.[!.]*' | '*') ;;
      .target.txt.ostrel-*) rm -f -- "$name" ;;
      *) echo "FAIL: trial $trial left $name"; exit 1 ;;
    esac
  done
done
echo "PASS: $trials saves killed at random (a whole run takes ${duration} ms): $wholeold wholly old, $wholenew wholly new"
