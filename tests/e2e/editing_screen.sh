#!/usr/bin/env bash
# A small file's editing screen as the user sees it on an 80x25 terminal: the
# id line, "===>", the numbered lines between Top of File and End of File with
# the current line on row 11, and the PF-key labels on rows 23 and 24; then the
# colours of every row as the terminal shows them, with the default colours
# and after SET COLOR, on a terminal of 16 colours and on one of 8.
#
# The default attributes (foreground, intensity bit 3, background bits 4-6)
# and how tmux reports them with 16 colours (a bright foreground 8-15 as
# 90-97, a background as 40-47):
#   IDLINE, ARROW, CMDLINE, CURLINE, TOFEOF, PFKEY  15 bright white on black  97/40
#   FILEAREA, PREFIX                                 10 bright green on black  92/40
#   the drawn cursor: the cell's colours swapped, 15 becomes 8 on 7
#     (dark grey on white)                                                    90/47
# PC colours are not the terminal's numbers: PC blue (1) is the terminal's
# colour 4 (34), PC red (4) its colour 1 (91 when bright); blink is SGR 5.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file

e2e_start 80 25 -nologo small.txt
e2e_small_screen | e2e_wait_screen
e2e_expect_equal "editor's screen" "$(e2e_state '#{alternate_on}')" 1
e2e_expect_equal "terminal cursor on the drawn cursor" "$(e2e_state "#{cursor_flag} #{cursor_x} #{cursor_y}")" "1 4 1"

# Row by row: the id line; the arrow, the drawn cursor on the command column
# and the rest of the command line; the file area; the current line (here Top
# of File) in the CURLINE colour over the whole width; the three lines in the
# PREFIX and FILEAREA colours; End of File's prefix and blank in green, its
# text in the TOFEOF colour; the label lines.
wanted=("97/40*80" "97/40*4 90/47*1 97/40*75")
for _ in $(seq 2 10); do wanted+=("92/40*80"); done
wanted+=("97/40*80" "92/40*80" "92/40*80" "92/40*80" "92/40*6 97/40*74")
for _ in $(seq 16 22); do wanted+=("92/40*80"); done
wanted+=("97/40*80" "97/40*80")
e2e_expect_equal "colours of the editing screen" "$(e2e_colours)" "$(printf '%s\n' "${wanted[@]}")"

# The current line moved to line 2: it is drawn on row 11, the lines above it
# upward from there.
e2e_command ":2"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=2 Alt=0"
e2e_wait_row 9 "00000 * * * Top of File * * *"
e2e_wait_row 10 "00001 alpha x"
e2e_wait_row 11 "00002 beta xx"
e2e_wait_row 12 "00003 gamma"
e2e_wait_row 13 "00004 * * * End of File * * *"
e2e_wait_colours 9 "92/40*6 97/40*74"
e2e_wait_colours 11 "97/40*80"

# FILEAREA blue: the text and the blank rows 34 (dim, no intensity asked for),
# the prefix area keeps its own colour. CURLINE red, high and blinking.
e2e_command "set color filearea blue"
e2e_wait_colours 10 "92/40*5 34/40*75"
e2e_wait_colours 5 "34/40*80"
e2e_command "set color curline red high blink"
e2e_wait_colours 11 "91/40+5*80"
e2e_wait_colours 12 "92/40*5 34/40*75"

e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored

# A terminal of 8 colours shows intensity as bold: 15 is white (37) bold, 10
# green (32) bold, the drawn cursor 8 on 7 black (30) bold on white.
e2e_start_line 80 25 'TERM=screen "$E2E_BIN" -nologo small.txt'
e2e_wait_row 11 "00000 * * * Top of File * * *"
e2e_wait_colours 0 "37/40+1*80"
e2e_wait_colours 1 "37/40+1*4 30/47+1*1 37/40+1*75"
e2e_wait_colours 2 "32/40+1*80"
e2e_wait_colours 11 "37/40+1*80"
e2e_wait_colours 15 "32/40+1*6 37/40+1*74"
e2e_wait_colours 23 "37/40+1*80"
e2e_keys F3
e2e_expect_equal "exit code with 8 colours" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
