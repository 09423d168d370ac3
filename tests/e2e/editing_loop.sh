#!/usr/bin/env bash
# The editing loop in a terminal: a line typed over goes into the file at
# Enter (the id line's Alt count rises), and F3 on an unchanged file ends the
# editor with exit code 0.
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
printf 'hello world\nsecond line\n' >"$E2E_DIR/work/notes.txt"

e2e_start 80 25 -nologo notes.txt
e2e_wait_row 0 "notes.txt                  Trunc=511 Size=2 Line=0 Alt=0"
e2e_wait_row 12 "00001 hello world"
# From the command line down to the first line, over the prefix area to the text.
for _ in $(seq 1 11); do e2e_keys Down; done
e2e_keys Tab
e2e_type "HELLO"
e2e_wait_row 12 "00001 HELLO world"
e2e_keys Enter
e2e_wait_row 0 "notes.txt                  Trunc=511 Size=2 Line=0 Alt=1"
e2e_wait_row 12 "00001 HELLO world"
e2e_wait_row 13 "00002 second line"
# The changed file is not quit by F3; QQUIT leaves it as it is on disk.
e2e_keys F3
e2e_wait_text "File has been changed. Use QQuit to quit anyway"
e2e_keys Home
e2e_type "qquit"
e2e_keys Enter
e2e_expect_equal "exit code after QQUIT" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_equal "file on disk" "$(cat "$E2E_DIR/work/notes.txt")" "$(printf 'hello world\nsecond line')"

e2e_start 80 25 -nologo notes.txt
e2e_wait_row 12 "00001 hello world"
e2e_keys F3
e2e_expect_equal "exit code after F3" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
