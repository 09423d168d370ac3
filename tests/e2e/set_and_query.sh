#!/usr/bin/env bash
# SET commands typed on the command line and QUERY read them back: each answer
# is on the message line (the bottom row, over the second label line), an
# information in the message colour (bright white, 97/40 over the whole row),
# a refusal in the error colour (bright red, 91/40, the rest of the row in the
# message colour). An option name typed as a command sets the option; a bad
# operand is refused with its message, leaves the setting as it was and stays
# on the command line.
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
printf 'one\ntwo\n' >"$E2E_DIR/work/set.txt"
id="set.txt                    "

e2e_start 80 25 -nologo set.txt
e2e_wait_row 0 "${id}Trunc=511 Size=2 Line=0 Alt=0"

# TRUNC below the right zone column takes the zone with it.
e2e_command "set trunc 72"
e2e_wait_row 24 "Zone(s) adjusted to truncation column"
e2e_wait_row 0 "${id}Trunc=72 Size=2 Line=0 Alt=0"
e2e_wait_row 1 "===>"
e2e_command "query trunc"
e2e_wait_row 24 "Trunc=72"
e2e_wait_colours 24 "97/40*80"
e2e_command "query zone"
e2e_wait_row 24 "Zone: 1 72"

# CASE UPPER IGNORE, in QUERY's own capitals; UPPER upper-cases what is typed.
e2e_command "set case u i"
e2e_command "query case"
e2e_wait_row 24 "CASE UPPER IGNORE"
e2e_command "set case m r"
e2e_command "query case"
e2e_wait_row 24 "Case Mixed Respect"

# An option name typed as a command is SET.
e2e_command "trunc 60"
e2e_wait_row 0 "${id}Trunc=60 Size=2 Line=0 Alt=0"
e2e_command "q trunc"
e2e_wait_row 24 "Trunc=60"
e2e_command "query zone"
e2e_wait_row 24 "Zone: 1 60"

e2e_command "set tabs 20 10 30"
e2e_command "query tabs"
e2e_wait_row 24 "Tabs: 10 20 30"

# Refusals: the message in the error colour, the setting kept, the command
# left on the command line.
e2e_command "set trunc 600"
e2e_wait_row 24 "Truncation value out of range (1-255)"
e2e_wait_colours 24 "91/40*37 97/40*43"
e2e_wait_row 1 "===>set trunc 600"
e2e_wait_row 0 "${id}Trunc=60 Size=2 Line=0 Alt=0"
e2e_command "set case x"
e2e_wait_row 24 "Case must be set to Upper or Mixed"
e2e_command "query case"
e2e_wait_row 24 "Case Mixed Respect"
e2e_command "query t"
e2e_wait_row 24 "Unknown Query command"
e2e_command "set size 10"
e2e_wait_row 24 "Unknown SET command"

# Nothing was changed in the file: F3 quits it.
e2e_keys Home C-End F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "set.txt" "$E2E_DIR/work/set.txt" $'one\ntwo\n'
e2e_pass
