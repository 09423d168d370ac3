#!/usr/bin/env bash
# A name typed at the prompt is accepted and the editor goes on to load it.
. "$(dirname "$0")/lib.sh" "$1"

e2e_start 80 25 -nologo
e2e_wait_row 0 "Enter name of file to be edited"
e2e_keys Enter
e2e_wait_row 0 "Enter name of file to be edited"
e2e_type "  notes.txt"
e2e_wait_row 2 "  notes.txt"
e2e_keys Enter
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
