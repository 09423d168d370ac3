#!/usr/bin/env bash
# Another program changes the file between its load and SAVE (rewritten in place, replaced
# by rename, deleted, its mode changed, or only touched): a real change is refused once with
# the designed-style code and the file left as the other program made it; the same SAVE
# repeated overwrites; a deleted file, or one only touched, is simply written.
#   bash tests/faults/outsidechange.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

cd "$FAULT_WORK"
refused="E:File changed on disk since it was read: use SAVE again to overwrite"
count=0
check() {
  local what=$1 change=$2 refusedfirst=$3
  printf 'old text\n' >f.txt
  printf 'added line\n' >add.txt
  "$FAULT_HELPER" f.txt "GET add.txt" "!$change" "SAVE" "!cp f.txt after-first.txt" "SAVE" >out 2>err ||
    fault_fail "$what: the helper ended with $?: $(cat err)"
  local first second
  first=$(awk '/^> SAVE/ { n++ } n == 1 && /^rc / { print $2; exit }' out)
  second=$(awk '/^> SAVE/ { n++ } n == 2 && /^rc / { print $2; exit }' out)
  if [ "$refusedfirst" = yes ]; then
    [ "$first" = 101 ] && grep -qxF "$refused" out || fault_fail "$what: the first SAVE was not refused: $(cat out)"
    [ "$(cat after-first.txt 2>/dev/null)" != "$(printf 'added line\nold text')" ] ||
      fault_fail "$what: the refused SAVE wrote the file"
  else
    [ "$first" = 0 ] || fault_fail "$what: the first SAVE answered $first: $(cat out)"
  fi
  [ "$second" = 0 ] || fault_fail "$what: the repeated SAVE answered $second: $(cat out)"
  [ "$(cat f.txt)" = "$(printf 'added line\nold text')" ] || fault_fail "$what: the file is not the editor's text at the end"
  count=$((count + 1))
}
check "rewritten in place" "printf 'their text\\n' >f.txt; touch -d '+5 seconds' f.txt" yes
check "replaced by rename" "printf 'their text\\n' >g.txt && mv g.txt f.txt" yes
check "its mode changed" "chmod 600 f.txt" yes
check "deleted" "rm f.txt" no
check "only touched" "touch -d '+5 seconds' f.txt" no
check "replaced by the same text" "cp f.txt g.txt && mv g.txt f.txt" no
echo "PASS: $count outside changes before SAVE: a real change refused once, then overwritten; a deleted or untouched text written"
