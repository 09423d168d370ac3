#!/usr/bin/env bash
# One line of each of many text files of this machine, edited through the real editor: a
# REXX profile edits each copy (EDIT, LOCATE a word found once in it, CHANGE it to a longer,
# shorter or upper-case word, FILE), and every byte outside the changed word must be as it
# was: tabs, trailing blanks, CR LF, a missing final line end, long lines, Latin-1 bytes,
# a byte-order mark. The files are copies in a scratch folder (tests/e2e/realfiles.py picks
# them). 120 files here; OSTREL_REALFILES=long (or a number) for 400 or that many.
. "$(dirname "$0")/lib.sh" "$1"

count=${OSTREL_REALFILES:-120}
[ "$count" = long ] && count=400
helper=$(dirname "$0")/realfiles.py
mkdir -p "$E2E_DIR/work"
python3 "$helper" prepare "$E2E_DIR/work" "$count" || e2e_fail "no files to edit"
: >"$E2E_DIR/work/start"
e2e_start_line 100 30 'LC_ALL=C.UTF-8 "$E2E_BIN" -NOLOGO -PROFILE profile.rexx -USER go start'
e2e_expect_equal "exit code" "$(e2e_wait_exit 600)" 0
python3 "$helper" check "$E2E_DIR/work" || e2e_fail "bytes outside the edited words changed"
e2e_pass
