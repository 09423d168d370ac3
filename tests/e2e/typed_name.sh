#!/usr/bin/env bash
# A name typed at the prompt is the file edited: after an empty Enter is
# refused, the typed name (leading blanks dropped) is loaded and its editing
# screen shows the id line and the file's lines; F3 quits the unchanged file
# and leaves it as it was. A name of no file gives an empty new file, which
# F3 quits without writing anything.
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
printf 'first line\nsecond line\n' >"$E2E_DIR/work/notes.txt"

e2e_start 80 25 -nologo
e2e_wait_row 0 "Enter name of file to be edited"
e2e_keys Enter
e2e_wait_row 0 "Enter name of file to be edited"
e2e_type "  notes.txt"
e2e_wait_row 2 "  notes.txt"
e2e_keys Enter
e2e_wait_screen <<'SCREEN'
notes.txt                  Trunc=511 Size=2 Line=0 Alt=0
===>









00000 * * * Top of File * * *
00001 first line
00002 second line
00003 * * * End of File * * *








F1 = Help       F2 = File       F3 = Quit       F4 = Edit       F5 = =
F6 = ?          F7 = Backward   F8 = Forward    F9 = Left 10    F10= Right 10
SCREEN
e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "notes.txt after F3" "$E2E_DIR/work/notes.txt" $'first line\nsecond line\n'

e2e_start 80 25 -nologo
e2e_wait_row 0 "Enter name of file to be edited"
e2e_type "fresh.txt"
e2e_keys Enter
e2e_wait_row 0 "fresh.txt                  Trunc=511 Size=0 Line=0 Alt=0"
e2e_wait_row 11 "00000 * * * Top of File * * *"
e2e_wait_row 12 "00001 * * * End of File * * *"
e2e_keys F3
e2e_expect_equal "exit code for a new file" "$(e2e_wait_exit)" 0
e2e_expect_restored
[ ! -e "$E2E_DIR/work/fresh.txt" ] || e2e_fail "quitting an unchanged new file wrote it"
e2e_pass
