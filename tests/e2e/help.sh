#!/usr/bin/env bash
# Help inside the editor, as the program of the build tree gives it (./run.sh,
# nothing installed): F1 on a fresh start shows the general help read-only on
# the whole screen, from its first line, without a prefix area; F3 goes back;
# H C shows CHANGE's help; asking again switches to the copy in the ring;
# SAVE in a help text is refused; a topic without a file says so.
#
# F1 runs the help macro (HELP is a built-in synonym for MACRO help): the
# tree's macros/help.mac when the tree has one, else, in this test, a plain
# macro in the current directory that runs the HELP command itself.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
e2e_small_file
if [ ! -f "$source_dir/macros/help.mac" ]; then
  printf 'COMMAND HELP\n' >"$E2E_DIR/work/help.mac"
fi
general=$(head -1 "$source_dir/help/main.hlp")
change=$(head -1 "$source_dir/help/CHANGE.hlp")

e2e_start 80 25 -nologo small.txt
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_keys F1
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
e2e_wait_row 1 "===>"
e2e_wait_row 2 "$general"
e2e_wait_row 3 ""
e2e_wait_row 4 "$(sed -n 3p "$source_dir/help/main.hlp")"

# F3 quits the help: the file is back as it was.
e2e_keys F3
e2e_small_screen | e2e_wait_screen

e2e_command "h C"
e2e_wait_row 0 "CHANGE Help                Trunc=511 Size=$(wc -l <"$source_dir/help/CHANGE.hlp") Line=1 Alt=0"
e2e_wait_row 2 "$change"
e2e_command "save"
e2e_wait_row 24 "File is read-only"
e2e_wait_row 1 "===>save"
# Back to the file with EDIT, then H C again: the copy in the ring, where it
# was left (a line further down), its current line still on the top row.
e2e_command "next"
e2e_wait_row 2 "$(sed -n 2p "$source_dir/help/CHANGE.hlp")"
e2e_command "edit small.txt"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "h C"
e2e_wait_row 0 "CHANGE Help                Trunc=511 Size=$(wc -l <"$source_dir/help/CHANGE.hlp") Line=2 Alt=0"
e2e_wait_row 2 "$(sed -n 2p "$source_dir/help/CHANGE.hlp")"

e2e_command "h NOSUCH"
e2e_wait_row 24 "NOSUCH Help file not found"
e2e_wait_row 1 "===>h NOSUCH"

# Esc quits the help; the file is unchanged and F3 ends the editor.
e2e_keys Escape
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
