#!/usr/bin/env bash
# Two logical screens showing two files keep their files and their order when
# the terminal changes its size.
. "$(dirname "$0")/lib.sh" "$1"

e2e_two_screens

e2e_resize 100 30
e2e_wait_row 15 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_expect_equal "the upper screen" "$(e2e_row 0)" "other.txt                  Trunc=511 Size=1 Line=0 Alt=0"
e2e_resize 80 25
e2e_wait_row 13 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_expect_equal "the upper screen" "$(e2e_row 0)" "other.txt                  Trunc=511 Size=1 Line=0 Alt=0"

e2e_command "qquit"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
