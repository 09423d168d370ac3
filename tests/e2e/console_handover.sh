#!/usr/bin/env bash
# Messages written as console lines hand the terminal to the user and back:
# with PAUSE ON and MSGMODE ON IMMEDIATE a plain macro's answers go out as
# lines on the user's own screen, under what was there, followed by the pause
# prompt; a key brings the editing screen back, drawn again in full with its
# colours (see editing_screen.sh for how they are reported).
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
printf 'alpha x\nbeta xx\ngamma\n' >"$E2E_DIR/work/small.txt"
# The user's own macro, in the configuration directory, runs unasked.
mkdir -p "$E2E_DIR/home/.config/ostrel"
printf 'query trunc\nquery zone\n' >"$E2E_DIR/home/.config/ostrel/answers.mac"

e2e_start_line 80 25 'echo "the user'"'"'s own line"; "$E2E_BIN" -nologo small.txt'
e2e_wait_row 11 "00000 * * * Top of File * * *"
colours=$(e2e_colours)

e2e_command "set pause on"
e2e_command "set msgmode on immediate"
e2e_command "macro answers"
e2e_wait_screen <<'SCREEN'
the user's own line
Trunc=511
Zone: 1 511

   Press Enter to continue
SCREEN
e2e_expect_equal "the user's screen" "$(e2e_state '#{alternate_on}')" 0

e2e_keys Enter
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_wait_row 11 "00000 * * * Top of File * * *"
e2e_wait_row 15 "00004 * * * End of File * * *"
e2e_wait_row 24 "F6 = ?          F7 = Backward   F8 = Forward    F9 = Left 10    F10= Right 10"
e2e_expect_equal "editor's screen" "$(e2e_state '#{alternate_on}')" 1
# The same colours as before, but for the drawn cursor, which stays where
# "macro answers" was typed.
e2e_expect_equal "colours after the hand-back" "$(e2e_colours | sed 2d)" "$(sed 2d <<<"$colours")"
e2e_wait_colours 1 "97/40*17 90/47*1 97/40*62"

e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
