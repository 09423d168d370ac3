#!/usr/bin/env bash
# CHANGE and the file commands typed on the command line: C/x/y/ * * changes
# every x in every line and says so on the message line, FILE writes the file
# (byte for byte the expected text, the line ends kept) and ends the editor.
# On a changed file QUIT is refused with its message and the editor goes on;
# QQUIT then leaves with its exit code and the file on disk as it was. Neither
# run leaves any other file behind in the folder.
. "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work"
mkdir -p "$work"
printf 'ax\nxx b\nnone\nlast x\n' >"$work/words.txt"
id="words.txt                  "

e2e_start 80 25 -nologo words.txt
e2e_wait_row 0 "${id}Trunc=511 Size=4 Line=0 Alt=0"
e2e_command "c/x/y/ * *"
e2e_wait_row 24 "4 occurrences changed on 3 lines"
e2e_wait_row 0 "${id}Trunc=511 Size=4 Line=0 Alt=1"
e2e_wait_row 12 "00001 ay"
e2e_wait_row 13 "00002 yy b"
e2e_wait_row 14 "00003 none"
e2e_wait_row 15 "00004 last y"
# Nothing is written before FILE.
e2e_expect_file "words.txt before FILE" "$work/words.txt" $'ax\nxx b\nnone\nlast x\n'
e2e_command "file"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "words.txt after FILE" "$work/words.txt" $'ay\nyy b\nnone\nlast y\n'
e2e_expect_equal "files left in the folder" "$(ls -A "$work")" "words.txt"

printf 'keep x\r\nkeep\r\n' >"$work/keep.txt"
id="keep.txt                   "
e2e_start 80 25 -nologo keep.txt
e2e_wait_row 0 "${id}Trunc=511 Size=2 Line=0 Alt=0"
e2e_command "c/x/y/ * *"
e2e_wait_row 24 "1 occurrence changed on 1 line"
e2e_command "quit"
e2e_wait_row 24 "File has been changed. Use QQuit to quit anyway"
e2e_wait_colours 24 "91/40*47 97/40*33"
# Still editing: the refused command stays on the command line.
e2e_wait_row 1 "===>quit"
e2e_wait_row 0 "${id}Trunc=511 Size=2 Line=0 Alt=1"
e2e_wait_row 12 "00001 keep y"
e2e_command "qquit 3"
e2e_expect_equal "exit code of QQUIT 3" "$(e2e_wait_exit)" 3
e2e_expect_restored
e2e_expect_file "keep.txt after QQUIT" "$work/keep.txt" $'keep x\r\nkeep\r\n'
e2e_expect_equal "files left in the folder" "$(ls -A "$work")" "$(printf 'keep.txt\nwords.txt')"
e2e_pass
