#!/usr/bin/env bash
# On a narrow terminal, commands typed one after another on the command line,
# never pressing Home: each starts at the command line's first column, so the
# thirteenth still runs whole and SAVE writes the file. A command refused with
# an error stays on the line with the cursor behind it.
. "$(dirname "$0")/lib.sh" "$1"

# The column of the command line's cell drawn as the cursor (its colours are
# the swapped ones, on the white background).
cursor_column() {
  e2e_colour_row 1 | awk '{ c = 0; for (i = 1; i <= NF; ++i) { split($i, run, "*");
    if (run[1] ~ /\/47/) { print c; exit } c += run[2] } }'
}
# wait_cursor WHAT COLUMN: waits until the cursor is drawn there.
wait_cursor() {
  local waited=0
  until [ "$(cursor_column)" = "$2" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || e2e_fail "$1: the cursor is at column '$(cursor_column)', want $2"
  done
}

work="$E2E_DIR/work"
mkdir -p "$work"
for i in $(seq 1 30); do printf 'line %d l0\n' "$i"; done >"$work/drift.txt"
id="drift.txt                  "

e2e_start 60 25 -nologo drift.txt
e2e_wait_row 0 "${id}Trunc=511 Size=30 Line=0 Alt=0"
# The command line's first column is column 4, behind "===>".
wait_cursor "at the start" 4
e2e_type "c/l0/L0/ * *"
e2e_keys Enter
e2e_wait_row 0 "${id}Trunc=511 Size=30 Line=0 Alt=1"
wait_cursor "after CHANGE" 4
for i in $(seq 1 12); do
  e2e_type "down 1"
  e2e_keys Enter
  e2e_wait_row 0 "${id}Trunc=511 Size=30 Line=$i Alt=1"
done
wait_cursor "after twelve DOWNs" 4
e2e_type "save"
e2e_keys Enter
e2e_wait_row 0 "${id}Trunc=511 Size=30 Line=12 Alt=0"
e2e_expect_equal "line 1 on disk" "$(head -n 1 "$work/drift.txt")" "line 1 L0"

e2e_type "down x"
e2e_keys Enter
e2e_wait_row 24 "Not a valid number: x"
e2e_wait_row 1 "===>down x"
wait_cursor "after an error" 10

e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
