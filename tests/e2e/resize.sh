#!/usr/bin/env bash
# The terminal changes its size under the editing screen: from 80x25 to
# 100x30 the screen is divided again and drawn at once (the current line on
# the new middle row 14, the labels on the new bottom rows 28 and 29, the id
# line and labels over the whole new width), commands work on the new screen,
# and back at 80x25 it is drawn as at the start. A terminal too small for any
# screen shows a one-line notice until it grows again. Once the editor has
# ended, the user's screen is as it was.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file

# The user's terminal holds a line of its own before the editor starts.
e2e_start_line 80 25 'echo "the user'"'"'s own line"; "$E2E_BIN" -nologo small.txt'
e2e_small_screen | e2e_wait_screen

# No key is pressed after the resize: the new screen comes by itself.
e2e_resize 100 30
e2e_wait_screen <<'SCREEN'
small.txt                  Trunc=511 Size=3 Line=0 Alt=0
===>












00000 * * * Top of File * * *
00001 alpha x
00002 beta xx
00003 gamma
00004 * * * End of File * * *









F1 = Help       F2 = File       F3 = Quit       F4 = Edit       F5 = =
F6 = ?          F7 = Backward   F8 = Forward    F9 = Left 10    F10= Right 10
SCREEN
e2e_wait_colours 0 "97/40*100"
e2e_wait_colours 14 "97/40*100"
e2e_wait_colours 15 "92/40*100"
e2e_wait_colours 27 "92/40*100"
e2e_wait_colours 28 "97/40*100"
e2e_wait_colours 29 "97/40*100"

e2e_command ":3"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=3 Alt=0"
e2e_wait_row 11 "00000 * * * Top of File * * *"
e2e_wait_row 14 "00003 gamma"
e2e_wait_row 15 "00004 * * * End of File * * *"
e2e_command ":0"
e2e_wait_row 14 "00000 * * * Top of File * * *"

e2e_resize 80 25
e2e_small_screen | e2e_wait_screen
e2e_wait_colours 0 "97/40*80"
e2e_wait_colours 24 "97/40*80"

# Too small for a screen (20 columns and 5 rows are needed), then large again.
e2e_resize 15 4
e2e_wait_row 0 "Too small"
e2e_resize 80 25
e2e_small_screen | e2e_wait_screen

# Leaving after the size changed: the user's screen holds its own line and
# nothing of the editor's (no rows of it carried over by the terminal).
e2e_resize 100 30
e2e_wait_row 14 "00000 * * * Top of File * * *"
e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_equal "the user's screen afterwards" "$(e2e_screen)" "the user's own line"
e2e_pass
