#!/usr/bin/env bash
# A new file gets its first lines through input mode: the editor says how on
# a new file, INPUT opens input mode below the Top-of-File line, each Enter
# takes the typed line in and stays in input mode, Enter on an empty row
# leaves it, and FILE writes the three lines. Then power typing: POWERINP
# gives the whole screen to one page, the typed text is cut at the LINEND
# character, and Enter on the next, empty page returns to the editing screen.
. "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work"
mkdir -p "$work"
id="notes.txt                  "

e2e_start 80 25 -nologo notes.txt
e2e_wait_row 0 "${id}Trunc=511 Size=0 Line=0 Alt=0"
e2e_wait_row 23 "New file"
e2e_wait_row 24 "Type INPUT on the command line to add lines"
e2e_command "input"
e2e_wait_row 24 "Input:"
e2e_wait_row 11 "00000 * * * Top of File * * *"
e2e_type "first line"
e2e_keys Enter
e2e_wait_row 11 "00001 first line"
e2e_wait_row 24 "      Input"
e2e_type "second line"
e2e_keys Enter
e2e_wait_row 11 "00002 second line"
e2e_type "third line"
e2e_keys Enter
e2e_wait_row 11 "00003 third line"
e2e_wait_row 0 "${id}Trunc=511 Size=3 Line=3 Alt=3"
# Enter with nothing typed: back to the editing screen with its labels.
e2e_keys Enter
e2e_wait_row 12 "00004 * * * End of File * * *"
e2e_wait_text "F1 = Help"
e2e_command "file"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "notes.txt after FILE" "$work/notes.txt" $'first line\nsecond line\nthird line\n'

e2e_start 80 25 -nologo notes.txt
e2e_wait_row 0 "${id}Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "bottom"
e2e_command "powerinp"
e2e_wait_row 0 "notes.txt                   **  P o w e r  T y p i n g  **"
e2e_wait_row 1 "third line"
e2e_type "fourth#fifth"
e2e_keys Enter
e2e_wait_row 1 "fifth"
e2e_keys Enter
e2e_wait_row 0 "${id}Trunc=511 Size=5 Line=5 Alt=1"
e2e_command "file"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_file "notes.txt after power typing" "$work/notes.txt" \
  $'first line\nsecond line\nthird line\nfourth\nfifth\n'
e2e_pass
