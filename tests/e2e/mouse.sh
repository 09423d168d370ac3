#!/usr/bin/env bash
# The mouse in the real terminal: reporting is on (press and release, SGR form) while the
# editor owns the screen and off whenever it gives the screen up (a host command, the end,
# SET MOUSE OFF); a click puts the cursor there without a turn, also beyond column 223; the
# wheel scrolls the screen under the pointer three lines; a click on a function-key label
# runs that key. The reports are sent as the bytes a terminal sends.
. "$(dirname "$0")/lib.sh" "$1"

mkdir -p "$E2E_DIR/work"
seq 1 100 | sed 's/^/line /' >"$E2E_DIR/work/many.txt"
printf '%0300d\n' 7 >"$E2E_DIR/work/wide.txt"

click() { e2e_type $'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'M'$'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'m'; }
wheel() { e2e_type $'\e[<'"$1"';'"$(($2 + 1))"';'"$(($3 + 1))"'M'; }
wait_state() {
  local format=$1 want=$2 waited=0
  until [ "$(e2e_state "$format")" = "$want" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || e2e_fail "$format never became '$want' (it is '$(e2e_state "$format")')"
  done
}
modes='#{mouse_standard_flag} #{mouse_sgr_flag}'

for term in xterm-256color screen-256color; do
  e2e_start_line 80 25 "TERM=$term \"\$E2E_BIN\" -nologo many.txt"
  e2e_wait_text "Size=100 Line=0"
  wait_state "$modes" "1 1"
  # A click on line 3's text, then on the command line: the cursor goes there, no turn.
  click 9 14
  wait_state '#{cursor_x} #{cursor_y}' "9 14"
  click 2 16
  wait_state '#{cursor_x} #{cursor_y}' "2 16"
  click 12 1
  wait_state '#{cursor_x} #{cursor_y}' "12 1"
  e2e_row 0 | grep -qF "Line=0" || e2e_fail "$term: a click ran a turn"
  # The wheel: down three lines, up three lines.
  wheel 65 10 15
  e2e_wait_text "Size=100 Line=3"
  wheel 65 10 15
  e2e_wait_text "Size=100 Line=6"
  wheel 64 10 15
  e2e_wait_text "Size=100 Line=3"
  # F8 (Forward) is the third label of the second label line.
  click 39 24
  e2e_wait_text "Size=100 Line=13"
  # F7 (Backward), by its label.
  click 20 24
  e2e_wait_text "Size=100 Line=3"
  # Outside the labels' fields and on the id line a click does nothing.
  click 79 24
  click 5 0
  e2e_command "query mouse"
  e2e_wait_text "Mouse ON"
  e2e_row 0 | grep -qF "Line=3" || e2e_fail "$term: a click outside every field did something"
  # A host command gives the screen up: no reports meanwhile, on again after.
  e2e_command "cms true"
  e2e_wait_text "Press Enter to continue"
  wait_state "$modes" "0 0"
  e2e_keys Enter
  wait_state "$modes" "1 1"
  e2e_command "set mouse off"
  wait_state "$modes" "0 0"
  e2e_command "set mouse on"
  wait_state "$modes" "1 1"
  e2e_keys F3
  e2e_expect_equal "$term: exit code" "$(e2e_wait_exit)" 0
  e2e_expect_restored
  e2e_expect_equal "$term: mouse off at the end" "$(e2e_state "$modes")" "0 0"
done

# Columns above 223 (which the older report form cannot name).
e2e_start 300 25 -nologo wide.txt
e2e_wait_text "Size=1 Line=0"
click 250 12
wait_state '#{cursor_x} #{cursor_y}' "250 12"
e2e_keys F3
e2e_expect_equal "wide: exit code" "$(e2e_wait_exit)" 0
e2e_pass
