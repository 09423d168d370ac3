#!/usr/bin/env bash
# Failures that a single injected error does not show: a disk that goes bad during a save in
# place and stays bad (so that putting the old text back fails too), a file that no rename can
# replace, and a directory sync that fails after the new file is in place. The fault shim
# (failshim.cpp) fails every call from the n-th on, or only calls of some names.
#   bash tests/faults/lastingfailures.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

cd "$FAULT_WORK"
make_text old 300 >old.txt
make_text new 200 >new.txt

# The return code the helper printed for a step, and whether the output holds a text.
rc_of() { awk -v step="> $1" '$0 == step { found = 1; next } found && /^rc / { print $2; exit }' out; }
has() { grep -qF -- "$1" out; }

# helper STEPS...: runs the command helper on target.txt with the shim preloaded; the
# environment says what fails.
helper() {
  OSTREL_FAIL_LOG=$PWD/failed.call LD_PRELOAD=$FAULT_SHIM "$FAULT_HELPER" target.txt "$@" >out 2>err ||
    fault_fail "the helper ended with $? ($(tail -3 err))"
}
fresh() {
  rm -rf run && mkdir run && cd run
  cp "$FAULT_WORK/old.txt" target.txt
  cp "$FAULT_WORK/new.txt" new.txt
}
calls() { awk '/^calls / { n = $2 } END { print n + 0 }' out; }

# A save in place whose disk fails from the n-th call on: when the file is left neither old
# nor new, the file in memory counts as changed until a save succeeds, UNDO or not, so QUIT
# does not leave.
fresh
ln target.txt second.txt
helper "GET new.txt" "*SAVE"
total=$(calls)
cd ..
[ "$total" -gt 0 ] || fault_fail "the save made no file call"
damaged=0
for from in $(seq "$total"); do
  fresh
  ln target.txt second.txt
  OSTREL_FAIL_FROM=$from helper "GET new.txt" "*SAVE" "UNDO" "QUIT"
  if ! cmp -s target.txt "$FAULT_WORK/old.txt"; then
    damaged=$((damaged + 1))
    [ "$(rc_of QUIT)" != 0 ] || {
      sed 's/^/    /' out
      fault_fail "failing from call $from ($(cat failed.call)): the disk holds neither the old text nor memory's, and QUIT left"
    }
  fi
  cd ..
done
echo "ok: a disk failing from each of $total calls of a save in place ($damaged left it part new): the file stayed changed"

# A file that a rename cannot replace (EXDEV, EBUSY: a bind-mounted file) is written in place.
for errno in 18 16; do
  fresh
  OSTREL_FAIL_CALLS=rename OSTREL_FAIL_AT=1 OSTREL_FAIL_ERRNO=$errno helper "GET new.txt" "*SAVE"
  [ "$(rc_of '*SAVE')" = 0 ] || { sed 's/^/    /' out; fault_fail "a rename refused with errno $errno failed the save"; }
  # GET adds after the current line, which is Top-of-File at the load.
  cat "$FAULT_WORK/new.txt" "$FAULT_WORK/old.txt" >expected
  cmp -s target.txt expected || fault_fail "a rename refused with errno $errno: the file is not the new text"
  [ -z "$(save_leftovers .)" ] || fault_fail "a rename refused with errno $errno left $(save_leftovers .)"
  cd ..
done
echo "ok: a file no rename can replace is written in place"

# The directory sync after the rename fails: the new text is in place, so the save succeeds
# and says what a crash could still undo.
fresh
OSTREL_FAIL_CALLS=fsync helper "GET new.txt" "*SAVE"
syncs=$(calls)
cd ..
fresh
OSTREL_FAIL_CALLS=fsync OSTREL_FAIL_AT=$syncs helper "GET new.txt" "*SAVE" "QUIT"
[ "$(rc_of '*SAVE')" = 0 ] || { sed 's/^/    /' out; fault_fail "a failed directory sync after the rename failed the save"; }
has "but syncing its directory failed (Input/output error)" || { sed 's/^/    /' out; fault_fail "the failed directory sync was not told"; }
cat "$FAULT_WORK/new.txt" "$FAULT_WORK/old.txt" >expected
cmp -s target.txt expected || fault_fail "after a failed directory sync the file is not the new text"
[ "$(rc_of QUIT)" = 0 ] || fault_fail "after a save that succeeded QUIT did not leave"
cd ..
echo "PASS: lasting failures of the disk, refused renames and a failed directory sync"
