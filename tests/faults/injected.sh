#!/usr/bin/env bash
# One injected failure at every file call of SAVE (both save paths), FILE, END, autosave,
# PUT (to a file it adds to, a new file and the exchange file), PUTD, GET and the hang-up
# save in turn: the fault shim fails the n-th call of the command and the outcome is judged.
# No file may be damaged (it is as before, or wholly as the command meant it, or for a save in
# place its old text is kept in a copy the messages name), and no failure may be reported as
# success. Short mode: each call failed with EIO, on texts of 300 and 200 lines; long mode:
# with EIO, ENOSPC, EINTR and EACCES, on texts ten times as long (several blocks each).
#   bash tests/faults/injected.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

errnos=$(by_mode "5" "5 28 4 13")
cd "$FAULT_WORK"
scale=$(by_mode 1 10)
make_text old $((300 * scale)) >old.txt
make_text new $((200 * scale)) >new.txt
printf 'kept\n' >kept.txt

# Each scenario: a setup of the files in the current directory, the helper's steps (the
# marked one is failed), and a judge that reads the helper's output and the files.
setup_common() { cp "$FAULT_WORK/old.txt" target.txt; cp "$FAULT_WORK/new.txt" new.txt; }
setup_save() { setup_common; }
setup_saveinplace() { setup_common; ln target.txt second.txt; }
setup_putappend() { setup_common; cp "$FAULT_WORK/kept.txt" out.txt; }
setup_putnew() { setup_common; }

steps_save=("GET new.txt" "*SAVE")
steps_saveinplace=("GET new.txt" "*SAVE")
steps_file=("GET new.txt" "*FILE")
steps_end=("GET new.txt" "*END")
steps_autosave=("GET new.txt" "SET AUTOSAVE 2" "*C/line/LINE/" "@dump memory.txt")
steps_putappend=("*PUT * out.txt")
steps_putnew=("*PUT * out.txt")
steps_putexchange=("*PUT *")
steps_putd=("*PUTD 3 out.txt")
steps_get=("*GET new.txt")
steps_hangup=("GET new.txt" "*@hangup" "@dump memory.txt")
setup_file() { setup_common; }
setup_end() { setup_common; }
setup_autosave() { setup_common; }
setup_putexchange() { setup_common; }
setup_putd() { setup_common; cp "$FAULT_WORK/kept.txt" out.txt; }
setup_get() { setup_common; }
setup_hangup() { setup_common; }

# The result of the marked step, and whether its output (to the end) holds a text.
result() { awk '/^> \*/ { marked = 1; next } /^> / { marked = 0 } marked && /^(rc|failed) / { print $2; exit }' out; }
has() { sed -n '/^> \*/,$p' out | grep -qF -- "$1"; }
same() { cmp -s "$1" "$2"; }
absent() { [ ! -e "$1" ]; }
# The copies of the old text that stand, and that the messages name.
copies_named() {
  local copy
  for copy in .target.txt.ostrel-old*; do
    [ -e "$copy" ] || continue
    same "$copy" "$FAULT_WORK/old.txt" || return 1
    has "it is kept in" || has "its old text is kept in" || return 1
  done
}
no_temporaries() {
  local name
  for name in $(save_leftovers .); do
    case "$name" in .target.txt.ostrel-old*) ;; *) return 1 ;; esac
  done
}

# judge_NAME: empty output when the outcome is sound, else what is wrong. ../good holds what
# the unfailed run left ($good).
judge_save() {
  local rc
  rc=$(result)
  no_temporaries || { echo "a temporary was left: $(save_leftovers .)"; return; }
  if [ "$rc" = 0 ]; then
    same target.txt "$good"/target.txt || echo "reported success, but the file is not the new text"
  elif ! same target.txt "$FAULT_WORK/old.txt" && ! same target.txt "$good"/target.txt; then
    copies_named || echo "failed ($rc), and the file is neither old nor new"
  fi
  copies_named || echo "a copy of the old text stands that is not whole or not named"
}
judge_saveinplace() {
  judge_save
  same target.txt second.txt || echo "the two names of the file differ"
}
judge_file() {
  judge_save
  if [ "$(result)" = 0 ]; then has "ring empty" || echo "FILE succeeded but the file is still in the ring"; fi
}
judge_end() { judge_file; }
# The copy the messages say was written last (beside the file, or in the state directory
# when the file's directory could not take it).
written_copy() { sed -n 's/^I:Autosaved as \([^ ]*\).*/\1/p' out | tail -1; }
judge_autosave() {
  same target.txt "$FAULT_WORK/old.txt" || echo "autosave touched the file itself"
  no_temporaries || echo "a temporary was left: $(save_leftovers .)"
  if has "I:Autosaved as"; then
    same "$(written_copy)" memory.txt || echo "reported autosaved, but the copy is not what memory holds"
  else
    has "E:" || echo "the autosave failed without a word"
    absent 10001.@SV || same 10001.@SV memory.txt || echo "a failed first autosave left part of a copy"
  fi
}
judge_putfile() {
  local rc before=$1
  rc=$(result)
  if [ "$rc" = 0 ]; then
    same out.txt "$good"/out.txt || echo "reported success, but the file is not as put"
  elif [ "$before" = none ]; then
    absent out.txt || echo "failed ($rc), and the file it made was left"
  else
    same out.txt "$before" || echo "failed ($rc), and the file is not as before"
  fi
}
judge_putappend() { judge_putfile "$FAULT_WORK/kept.txt"; }
judge_putnew() { judge_putfile none; }
judge_putexchange() {
  local rc
  rc=$(result)
  if [ "$rc" = 0 ]; then
    same @OSTREL@.TMP "$good"/@OSTREL@.TMP || echo "reported success, but the exchange file is not as put"
  else
    absent @OSTREL@.TMP || [ ! -s @OSTREL@.TMP ] || echo "failed ($rc), and the exchange file holds part of the lines"
  fi
}
judge_putd() {
  judge_putfile "$FAULT_WORK/kept.txt"
  if [ "$(result)" = 0 ]; then
    has "size $((300 * scale - 3))" || echo "PUTD succeeded but the lines were not deleted"
  else
    has "size $((300 * scale))" || echo "PUTD failed but lines were deleted"
  fi
}
judge_get() {
  same new.txt "$FAULT_WORK/new.txt" || echo "GET changed the file it read"
  if [ "$(result)" = 0 ]; then has "size $((500 * scale))" || echo "reported success, but not every line came in"; fi
}
# One failed call never costs the hang-up copy: what the file's directory cannot take goes
# to the state directory.
judge_hangup() {
  same target.txt "$FAULT_WORK/old.txt" || echo "the hang-up save touched the file itself"
  no_temporaries || echo "a temporary was left: $(save_leftovers .)"
  [ "$(result)" = 0 ] || { echo "the hang-up copy was lost ($(grep '^E:' out | head -2))"; return; }
  same "$(written_copy)" memory.txt || echo "reported saved, but the copy is not what memory holds"
  if [ "$(written_copy)" != "10001.@SV" ] && [ "$(written_copy)" != "$PWD/10001.@SV" ]; then
    absent 10001.@SV || same 10001.@SV memory.txt || echo "a failed hang-up save left part of a copy"
  fi
}

runhelper() {
  local scenario=$1 at=$2 errno=$3
  local -n steps="steps_$scenario"
  OSTREL_FAIL_AT=$at OSTREL_FAIL_ERRNO=$errno OSTREL_FAIL_LOG=$PWD/failed.call LD_PRELOAD=$FAULT_SHIM \
    "$FAULT_HELPER" target.txt "${steps[@]}" >out 2>err || { echo "the helper ended with $? ($(tail -3 err))"; return; }
}

total=0
report=""
for scenario in save saveinplace file end autosave putappend putnew putexchange putd get hangup; do
  good=$FAULT_WORK/$scenario/good
  rm -rf "$scenario" && mkdir -p "$good" && cd "$good"
  "setup_$scenario"
  runhelper "$scenario" 0 5
  calls=$(awk '/^calls / { n = $2 } END { print n + 0 }' out)
  [ "$calls" -gt 0 ] || fault_fail "$scenario: the command made no file call ($(cat out err))"
  cd ..
  failures=0
  for errno in $errnos; do
    for at in $(seq "$calls"); do
      rm -rf run && mkdir run && cd run
      "setup_$scenario"
      problem=$(runhelper "$scenario" "$at" "$errno")
      [ -n "$problem" ] || problem=$("judge_$scenario")
      if [ -n "$problem" ]; then
        echo "FAIL: $scenario, call $at ($(cat failed.call 2>/dev/null || echo none)) failed with errno $errno: $problem"
        sed 's/^/    /' out
        exit 1
      fi
      failures=$((failures + 1))
      cd ..
    done
  done
  total=$((total + failures))
  report+="$scenario $calls calls; "
  cd ..
done
echo "PASS: $total injected failures ($report errnos $errnos): 0 damaged files, 0 failures reported as success"
