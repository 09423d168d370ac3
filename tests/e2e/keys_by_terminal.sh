#!/usr/bin/env bash
# Cursor and editing keys reach the prompt field under terminal types that
# encode them differently (decoded by ncurses, or raw sequences decoded by the
# editor).
. "$(dirname "$0")/lib.sh" "$1"

for term in tmux-256color xterm-256color screen; do
  e2e_start_line 80 25 "TERM=$term \"\$E2E_BIN\" -nologo"
  e2e_wait_row 0 "Enter name of file to be edited"
  e2e_type "abcd"
  e2e_wait_row 2 "abcd"
  e2e_keys Home
  e2e_type "X"
  e2e_keys End
  e2e_type "Y"
  e2e_keys Left Left Delete
  e2e_keys Insert
  e2e_type "Z"
  e2e_keys C-Left
  e2e_type "W"
  e2e_wait_row 2 "WXbcZY"
  # A keypad Enter ends the field as Enter does.
  e2e_keys KPEnter
  e2e_wait_text "WXbcZY"
  e2e_wait_text "Trunc=511"
  e2e_keys F3
  e2e_expect_equal "exit code under $term" "$(e2e_wait_exit)" 0
  e2e_expect_restored
done
e2e_pass
