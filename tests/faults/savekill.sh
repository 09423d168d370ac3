#!/usr/bin/env bash
# Saves killed with SIGKILL at random moments, on both save paths: a new copy renamed over
# the file, and a file written in place (one with a second hard link). After every kill the
# file is wholly old or wholly new, or (in place only) a copy beside it holds the whole old
# text, which loading the file then names. Short mode: 4 kills a path on 20 MB; long mode:
# 100 a path.
#   bash tests/faults/savekill.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

trials=$(by_mode 4 100)
cd "$FAULT_WORK"
make_text old 420000 >old.txt
make_text new 420000 >new.txt
[ "$(stat -c %s old.txt)" -gt 20000000 ] || fault_fail "the test file is too small"

now_ms() { date +%s%3N; }

# prepare PATH: the target holds the old text; "inplace" gives it a second name.
prepare() {
  rm -f target.txt second.txt .target.txt.ostrel-*
  cp old.txt target.txt
  if [ "$1" = inplace ]; then ln target.txt second.txt; fi
}

summary=""
for path in renamed inplace; do
  prepare "$path"
  start=$(now_ms)
  "$FAULT_SAVEHELPER" new.txt target.txt
  duration=$(($(now_ms) - start))
  cmp -s target.txt new.txt || fault_fail "$path: an unkilled save did not write the new text"
  [ -z "$(save_leftovers .)" ] || fault_fail "$path: an unkilled save left $(save_leftovers .)"
  [ "$duration" -gt 0 ] || duration=1

  old=0 new=0 kept=0
  for trial in $(seq "$trials"); do
    prepare "$path"
    delay=$(((RANDOM * 32768 + RANDOM) % (duration * 11 / 10 + 1)))
    "$FAULT_SAVEHELPER" new.txt target.txt &
    pid=$!
    sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    copies=()
    for name in .target.txt.ostrel-old*; do [ -e "$name" ] && copies+=("$name"); done
    if cmp -s target.txt old.txt; then
      old=$((old + 1))
    elif cmp -s target.txt new.txt; then
      new=$((new + 1))
    elif [ "$path" = inplace ] && [ ${#copies[@]} -eq 1 ] && cmp -s "${copies[0]}" old.txt; then
      kept=$((kept + 1))
    else
      fault_fail "$path, trial $trial (killed after ${delay} ms): the file is neither old nor new, and no copy holds the old text"
    fi
    # A copy that stands is whole and is named at the next load.
    for copy in "${copies[@]}"; do
      cmp -s "$copy" old.txt || fault_fail "$path, trial $trial: $copy does not hold the whole old text"
      "$FAULT_HELPER" target.txt >load.out
      grep -qF "E:A save of target.txt was interrupted: its old text is kept in $copy" load.out ||
        fault_fail "$path, trial $trial: loading the file does not name $copy"
    done
    # Nothing else is left but an unfinished temporary, which the next save clears.
    for name in $(save_leftovers .); do
      case "$name" in
        .target.txt.ostrel-old*) ;;
        .target.txt.ostrel-??????) ;;
        *) fault_fail "$path, trial $trial left $name" ;;
      esac
    done
  done
  summary+="$path: $trials kills during saves of ${duration} ms: $old wholly old, $new wholly new, $kept part new with the old text kept and named. "
done
echo "PASS: $summary"
