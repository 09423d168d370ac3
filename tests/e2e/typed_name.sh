#!/usr/bin/env bash
# A name typed at the prompt is accepted and the editor goes on to load it
# and show it; F3 quits the unchanged file.
. "$(dirname "$0")/lib.sh" "$1"

e2e_start 80 25 -nologo
e2e_wait_row 0 "Enter name of file to be edited"
e2e_keys Enter
e2e_wait_row 0 "Enter name of file to be edited"
e2e_type "  notes.txt"
e2e_wait_row 2 "  notes.txt"
e2e_keys Enter
e2e_wait_text "notes.txt                  Trunc=511 Size=0 Line=0 Alt=0"
e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
