#!/usr/bin/env bash
# Started without a file name, the editor shows the logo and asks for a name.
. "$(dirname "$0")/lib.sh" "$1"

e2e_start 80 25
e2e_wait_text "Press Esc to quit"
e2e_expect_equal "logo top" "$(e2e_row 3)" "                    ╔═════════════════════════════════════╗"
e2e_expect_equal "logo name" "$(e2e_row 6)" "                    ║              Ostrel                 ║"
e2e_expect_equal "logo platform" "$(e2e_row 7)" "                    ║             for Linux               ║"
e2e_expect_equal "logo bottom" "$(e2e_row 10)" "                    ╚═════════════════════════════════════╝"
e2e_expect_equal "version" "$(e2e_row 14)" "                                    V5.14"
e2e_expect_equal "prompt" "$(e2e_row 16)" "Enter name of file to be edited"
e2e_expect_equal "prompt" "$(e2e_row 17)" "Press Esc to quit"
e2e_expect_equal "editor's screen" "$(e2e_state '#{alternate_on}')" 1
e2e_expect_equal "terminal cursor on the field's drawn cursor" "$(e2e_state '#{cursor_flag} #{cursor_y}')" "1 18"
# The logo in green on black, the field's drawn cursor black on green.
e2e_screen -e | head -1 | grep -q $'\e\\[32m\e\\[40m' || e2e_fail "the logo is not green on black"
e2e_screen -e | sed -n 19p | grep -q $'\e\\[30m\e\\[42m' || e2e_fail "no drawn cursor on the field"

e2e_type "abc"
e2e_wait_row 18 "abc"
e2e_keys Escape
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
