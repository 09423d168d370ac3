#!/usr/bin/env bash
# A CHANGE typed, UNDO typed, FILE: the file on disk is the original, byte for
# byte, and the message line said what was undone.
. "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work"
mkdir -p "$work"
printf 'ax\nxx b\nnone\nlast x\n' >"$work/words.txt"
id="words.txt                  "

e2e_start 80 25 -nologo words.txt
e2e_wait_row 0 "${id}Trunc=511 Size=4 Line=0 Alt=0"
e2e_command "c/x/y/ * *"
e2e_wait_row 24 "4 occurrences changed on 3 lines"
e2e_wait_row 12 "00001 ay"
e2e_command "undo"
e2e_wait_row 24 "Undone: c/x/y/ * *, 3 lines"
e2e_wait_row 12 "00001 ax"
e2e_command "file"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "words.txt after FILE" "$work/words.txt" $'ax\nxx b\nnone\nlast x\n'
e2e_pass
