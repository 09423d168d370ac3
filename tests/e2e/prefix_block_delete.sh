#!/usr/bin/env bash
# A block deleted from the prefix area: DD typed beside the second line waits
# (drawn again in its field, in the pending colour), DD beside the fourth
# line completes the block at the next Enter, and the three lines go; FILE
# writes the rest byte for byte, the line ends kept.
. "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work"
mkdir -p "$work"
printf 'one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n' >"$work/lines.txt"
id="lines.txt                  "

e2e_start 80 25 -nologo lines.txt
e2e_wait_row 0 "${id}Trunc=511 Size=5 Line=0 Alt=0"
e2e_wait_row 13 "00002 two"
# From the command line down to the second line's prefix field.
e2e_keys Home Down Down Down Down Down Down Down Down Down Down Down Down Left Left Left Left
e2e_type "dd"
e2e_keys Enter
e2e_wait_row 13 "DD    two"
e2e_wait_row 0 "${id}Trunc=511 Size=5 Line=0 Alt=0"
e2e_keys Home Down Down Down Down Down Down Down Down Down Down Down Down Down Down Left Left Left Left
e2e_type "dd"
e2e_keys Enter
e2e_wait_row 0 "${id}Trunc=511 Size=2 Line=0 Alt=1"
e2e_wait_row 12 "00001 one"
e2e_wait_row 13 "00002 five"
e2e_expect_file "lines.txt before FILE" "$work/lines.txt" $'one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n'
e2e_command "file"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "lines.txt after FILE" "$work/lines.txt" $'one\r\nfive\r\n'
e2e_pass
