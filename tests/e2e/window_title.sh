#!/usr/bin/env bash
# The window title (tmux's pane title) is the current file's name, an asterisk after it
# while the file has changes, the next file's in the ring; the terminal's own title comes
# back at the end. A terminal with no title (by terminfo and by its name) keeps its own.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file
printf 'x\n' >"$E2E_DIR/work/other.txt"

wait_title() { e2e_wait_output "$1" "the title" e2e_state '#{pane_title}'; }

e2e_start_line 80 25 "printf '\\033]2;before\\007'; TERM=xterm-256color \"\$E2E_BIN\" -nologo small.txt"
e2e_wait_text "Top of File"
wait_title "small.txt"
e2e_command "add"
wait_title "small.txt *"
e2e_command "edit other.txt"
wait_title "other.txt"
e2e_command "edit small.txt"
wait_title "small.txt *"
e2e_command "save"
wait_title "small.txt"
e2e_command "qquit"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
wait_title "before"

e2e_start_line 80 25 "printf '\\033]2;before\\007'; TERM=screen-256color \"\$E2E_BIN\" -nologo small.txt"
e2e_wait_text "Top of File"
e2e_command "add"
e2e_wait_text "Size=5"
e2e_expect_equal "no title on screen-256color" "$(e2e_state '#{pane_title}')" "before"
e2e_command "qquit"
e2e_expect_equal "exit code on screen-256color" "$(e2e_wait_exit)" 0
e2e_pass
