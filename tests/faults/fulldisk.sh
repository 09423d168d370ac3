#!/usr/bin/env bash
# A full file system of its own (a small tmpfs, or a loop file system, where the machine
# allows mounting one; skipped with a message where it does not): SAVE on both save paths,
# PUT to a file it adds to and to a new one, autosave and the hang-up save all fail with the
# system's reason and leave every file as it was, with nothing half written beside it (the
# autosave and hang-up copies go to the state directory instead); once there is room again
# the same SAVE succeeds.
#   bash tests/faults/fulldisk.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

disk=$FAULT_WORK/disk
mkdir -p "$disk"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: mounting a small file system needs root"
  exit 77
fi
if mount -t tmpfs -o size=1m ostrel-full "$disk" 2>/dev/null; then
  kind=tmpfs
elif command -v mkfs.ext4 >/dev/null && truncate -s 2m "$FAULT_WORK/disk.img" &&
  mkfs.ext4 -q -F "$FAULT_WORK/disk.img" 2>/dev/null && mount -o loop "$FAULT_WORK/disk.img" "$disk" 2>/dev/null; then
  kind=ext4
else
  echo "SKIP: this machine allows no file system of the test's own (neither tmpfs nor a loop device)"
  exit 77
fi
FAULT_CLEANUP+=("umount -l '$disk'")

make_text old 3000 >"$FAULT_WORK/old.txt"      # about 160 KB
make_text new 12000 >"$FAULT_WORK/new.txt"     # about 640 KB: more than is left
printf 'kept\n' >"$FAULT_WORK/kept.txt"

# fill: the disk holds the old file (and the given extras), and everything else is taken but
# for a little room.
fill() {
  rm -rf "${disk:?}"/* "$disk"/.[!.]* 2>/dev/null || true
  cp "$FAULT_WORK/old.txt" "$disk/target.txt"
  cp "$FAULT_WORK/kept.txt" "$disk/out.txt"
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
  rm -f "$disk/filler"
  local free
  free=$(df -B1 --output=avail "$disk" | tail -1)
  fallocate -l $((free - 64 * 1024)) "$disk/filler" 2>/dev/null || dd if=/dev/zero of="$disk/filler" bs=1k count=$(((free - 64 * 1024) / 1024)) 2>/dev/null
}

left() {
  local name
  for name in $(save_leftovers "$disk"); do echo "$name"; done
  [ -e "$disk/10001.@SV" ] && echo 10001.@SV
  true
}

run() {
  (cd "$disk" && "$FAULT_HELPER" target.txt "GET $FAULT_WORK/new.txt" "$@") >"$FAULT_WORK/out" 2>"$FAULT_WORK/err" ||
    fault_fail "the helper ended with $?: $(cat "$FAULT_WORK/err")"
}
expect() {
  local what=$1 text=$2
  grep -qF -- "$text" "$FAULT_WORK/out" || fault_fail "$what: no \"$text\" in: $(cat "$FAULT_WORK/out")"
}
untouched() {
  local what=$1
  cmp -s "$disk/target.txt" "$FAULT_WORK/old.txt" || fault_fail "$what: the file was touched"
  cmp -s "$disk/out.txt" "$FAULT_WORK/kept.txt" || fault_fail "$what: the file put into was touched"
  [ -z "$(left)" ] || fault_fail "$what: left $(left)"
}
full="No space left on device"
cases=0

fill
run "SAVE"
expect "SAVE" "rc 100"
expect "SAVE" "$full"
untouched "SAVE"
cases=$((cases + 1))

fill
ln "$disk/target.txt" "$disk/second.txt"
run "SAVE"
expect "SAVE in place" "rc 100"
expect "SAVE in place" "$full"
untouched "SAVE in place"
[ -z "$(ls -A "$XDG_STATE_HOME/ostrel/copies" 2>/dev/null)" ] || fault_fail "SAVE in place left a copy in the state directory"
cases=$((cases + 1))

fill
run "PUT * out.txt"
expect "PUT to a file it adds to" "rc 13"
expect "PUT to a file it adds to" "$full"
untouched "PUT to a file it adds to"
cases=$((cases + 1))

fill
run "PUT * made.txt"
expect "PUT to a new file" "rc 13"
[ ! -e "$disk/made.txt" ] || fault_fail "PUT to a new file left part of it"
untouched "PUT to a new file"
cases=$((cases + 1))

# What the full disk cannot take goes to the state directory, whole.
in_state() {
  local what=$1 copy
  copy=$(sed -n "s|^I:Autosaved as \($XDG_STATE_HOME/ostrel/copies/target.txt.[0-9a-f]*.@SV\)$|\1|p" "$FAULT_WORK/out" | tail -1)
  [ -n "$copy" ] || fault_fail "$what: no copy in the state directory: $(cat "$FAULT_WORK/out")"
  cmp -s "$copy" <(cat "$FAULT_WORK/new.txt" "$FAULT_WORK/old.txt") || fault_fail "$what: $copy is not the text in memory"
  rm -rf "$XDG_STATE_HOME/ostrel/copies"
}

fill
run "SET AUTOSAVE 1"
expect "autosave" "E:Output I/O error on file 10001.@SV: $full"
untouched "autosave"
in_state "autosave"
cases=$((cases + 1))

fill
run "@hangup"
expect "hang-up save" "failed 0"
untouched "hang-up save"
in_state "hang-up save"
cases=$((cases + 1))

fill
rm -f "$disk/filler"
run "SAVE"
expect "SAVE with room again" "rc 0"
cmp -s "$disk/target.txt" <(cat "$FAULT_WORK/new.txt" "$FAULT_WORK/old.txt") || fault_fail "SAVE with room again: the file is not the new text"
cases=$((cases + 1))

echo "PASS: $cases cases on a full $kind: every failure reported with the system's reason, no file touched, nothing left beside them"
