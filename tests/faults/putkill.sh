#!/usr/bin/env bash
# PUT adding lines to a file that exists, killed with SIGKILL at random moments: the file
# is as it was or holds its old text and the whole of what was put, never a cut last line.
# Short mode: 6 kills; long mode: 60.
#   bash tests/faults/putkill.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

trials=$(by_mode 6 60)
cd "$FAULT_WORK"
make_text old 20000 >old.txt
make_text put 420000 >put.txt
cat old.txt put.txt >whole.txt

now_ms() { date +%s%3N; }
prepare() {
  rm -f target.txt .target.txt.ostrel-*
  cp old.txt target.txt
}

prepare
start=$(now_ms)
"$FAULT_HELPER" put.txt "PUT * target.txt" >out 2>err || fault_fail "the helper ended with $? ($(tail -3 err))"
duration=$(($(now_ms) - start))
cmp -s target.txt whole.txt || fault_fail "an unkilled PUT did not add the whole text"
[ "$duration" -gt 0 ] || duration=1
# The kills fall within the PUT, after the load of what is put.
start=$(now_ms)
"$FAULT_HELPER" put.txt >out 2>err || fault_fail "the helper ended with $? ($(tail -3 err))"
loading=$(($(now_ms) - start))
[ "$loading" -lt "$duration" ] || loading=0

old=0 whole=0
for trial in $(seq "$trials"); do
  prepare
  delay=$((loading + (RANDOM * 32768 + RANDOM) % ((duration - loading) * 11 / 10 + 1)))
  "$FAULT_HELPER" put.txt "PUT * target.txt" >out 2>err &
  pid=$!
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if cmp -s target.txt old.txt; then
    old=$((old + 1))
  elif cmp -s target.txt whole.txt; then
    whole=$((whole + 1))
  else
    fault_fail "trial $trial (killed after ${delay} ms): the file is neither as it was nor with the whole PUT ($(stat -c %s target.txt) bytes)"
  fi
  for name in $(save_leftovers .); do
    case "$name" in
      .target.txt.ostrel-??????) ;;  # an unfinished copy, which the next save or PUT clears
      *) fault_fail "trial $trial left $name" ;;
    esac
  done
done
echo "PASS: $trials kills during PUTs of ${duration} ms onto an existing file: $old as it was, $whole with the whole PUT"
