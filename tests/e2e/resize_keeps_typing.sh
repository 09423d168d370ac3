#!/usr/bin/env bash
# What was typed since the last Enter outlives a resize, on every screen: with
# two logical screens, a line of the lower one typed over and a command typed
# on the upper one are still there after the terminal grows and shrinks back
# (the line is in the file, Alt=1), and Enter then runs the command.
. "$(dirname "$0")/lib.sh" "$1"

e2e_two_screens
e2e_wait_row 19 "00001 alpha x"

# Down from the upper command line reaches row 19 in 15 steps: the upper
# screen's label rows are passed over.
e2e_keys Home
for _ in $(seq 1 15); do e2e_keys Down; done
e2e_keys Tab
e2e_type "ALPHA"
e2e_keys Home
e2e_type "down 1"
e2e_wait_row 19 "00001 ALPHA x"
e2e_wait_row 1 "===>down 1"

e2e_resize 100 30
e2e_wait_row 15 "small.txt                  Trunc=511 Size=3 Line=0 Alt=1"
e2e_wait_row 1 "===>down 1"
e2e_resize 80 25
e2e_wait_row 13 "small.txt                  Trunc=511 Size=3 Line=0 Alt=1"
e2e_wait_row 19 "00001 ALPHA x"
e2e_wait_row 1 "===>down 1"

e2e_keys Enter
e2e_wait_row 0 "other.txt                  Trunc=511 Size=1 Line=1 Alt=0"
e2e_wait_row 1 "===>"
e2e_command "qquit"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_file "small.txt, never saved" "$E2E_DIR/work/small.txt" $'alpha x\nbeta xx\ngamma\n'
e2e_pass
