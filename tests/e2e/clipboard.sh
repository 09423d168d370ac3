#!/usr/bin/env bash
# CLIPBOARD COPY and CUT in the real terminal: the lines land in tmux's paste buffer (its
# set-clipboard option on takes the terminal's clipboard sequence), CUT deletes them and
# one UNDO brings them all back; a terminal without the sequence says so.
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
printf 'alpha\nbeta\ngamma\ndelta\n' >"$E2E_DIR/work/four.txt"

wait_buffer() { e2e_wait_output "$1" "tmux's buffer" e2e_tmux show-buffer; }

e2e_start_line 80 25 'TERM=xterm-256color "$E2E_BIN" -nologo four.txt'
e2e_tmux set -s set-clipboard on
e2e_wait_text "Size=4 Line=0"
e2e_command ":2"
e2e_wait_text "Size=4 Line=2"
e2e_command "clipboard copy 2"
e2e_wait_text "2 lines copied to the clipboard"
wait_buffer $'beta\ngamma'
e2e_command "clipboard cut *"
e2e_wait_text "3 lines cut to the clipboard"
wait_buffer $'beta\ngamma\ndelta'
e2e_wait_text "Size=1 Line=2"
e2e_command "undo"
e2e_wait_text "Size=4 Line=2"
e2e_wait_row 12 "00003 gamma"
e2e_wait_row 13 "00004 delta"
e2e_command "set readonly on"
e2e_command "clipboard cut"
e2e_wait_text "File is read-only"
e2e_wait_text "Size=4 Line=2"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored

# A terminal that has no clipboard sequence: nothing is cut.
e2e_start_line 80 25 'TERM=screen-256color "$E2E_BIN" -nologo four.txt'
e2e_wait_text "Size=4 Line=0"
e2e_command "clipboard cut 2"
e2e_wait_text "The terminal has no clipboard"
e2e_wait_text "Size=4 Line=0"
e2e_command "qquit"
e2e_expect_equal "exit code without a clipboard" "$(e2e_wait_exit)" 0
e2e_pass
