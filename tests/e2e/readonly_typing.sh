#!/usr/bin/env bash
# A help text is READONLY: typing over one of its lines and Enter changes
# nothing ("File is read-only", the line shown as it was, Alt=0), so F3 then
# leaves it. On a file made READONLY, INPUT with a text is refused the same
# way and the file keeps its size.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
e2e_small_file
if [ ! -f "$source_dir/macros/help.mac" ]; then
  printf 'COMMAND HELP\n' >"$E2E_DIR/work/help.mac"
fi
general=$(head -1 "$source_dir/help/main.hlp")
size=$(wc -l <"$source_dir/help/main.hlp")

e2e_start 80 25 -nologo small.txt
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_keys F1
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$size Line=1 Alt=0"
e2e_wait_row 2 "$general"
e2e_keys Down
e2e_type "XXXX"
e2e_keys Enter
e2e_wait_row 24 "File is read-only"
e2e_wait_row 2 "$general"
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$size Line=1 Alt=0"
e2e_keys F3
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"

e2e_command "set readonly on"
e2e_command "input sneaky"
e2e_wait_row 24 "File is read-only"
e2e_wait_row 1 "===>input sneaky"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
