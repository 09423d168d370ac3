#!/usr/bin/env bash
# REXX macros on the real terminal: a failing command inside a macro keeps
# the editing screen; what a macro says takes the terminal and gives it back
# after the pause; Ctrl+C stops a macro that loops for ever, the editor goes
# on and Ctrl+C is the Clear key again; STATUS, from the tree's macros/,
# shows the file's settings. The terminal's modes are as they were at the end.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file
# The user's own macros, in the configuration directory: they run unasked
# (one in the current directory would first ask whether it may).
macros=$E2E_DIR/home/.config/ostrel
mkdir -p "$macros"
cd "$macros"
printf '%s\n' "/* misses */" "'LOCATE /nothere/'" "'MSG after the miss' rc" >miss.mac
printf '%s\n' "/* says */" "say 'hello from rexx'" >hello.mac
printf '%s\n' "/* runs until stopped */" "do forever" "  nop" "end" >loop.mac

# The shell that starts the editor here shares its process group (a shell
# with job control would give the editor one of its own): it must not end
# on the interrupt meant for the macro.
# Until the terminal's interrupt key is on, as it is only while a macro runs:
# a Ctrl+C sent before would be the Clear key, and the loop would not end.
wait_interruptible() {
  local tty waited=0
  tty=$(e2e_state '#{pane_tty}')
  until stty -F "$tty" -a | grep -qE '(^| )isig( |$)'; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || e2e_fail "the macro never started"
  done
}

# Ctrl+C outside a macro is the Clear key: what was typed goes.
expect_clear_key() {
  e2e_keys Home C-End
  e2e_type "typed but cleared"
  e2e_wait_row 1 "===>typed but cleared"
  e2e_keys C-c
  e2e_wait_row 1 "===>"
}

e2e_start_line 80 25 "trap '' INT; \"\$E2E_BIN\" -nologo small.txt"
e2e_wait_row 11 "00000 * * * Top of File * * *"

e2e_command "miss"
e2e_wait_row 24 "after the miss 2"
e2e_wait_row 23 ' Target "nothere" not found'
e2e_expect_equal "editor's screen after the miss" "$(e2e_state '#{alternate_on}')" 1
expect_clear_key

e2e_command "set pause on"
e2e_command "hello"
e2e_wait_text "hello from rexx"
e2e_wait_text "Press Enter to continue"
e2e_expect_equal "the user's screen" "$(e2e_state '#{alternate_on}')" 0
e2e_keys Enter
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "set pause off"

e2e_command "loop"
wait_interruptible
e2e_keys C-c
# The interpreter's text stays until a key, PAUSE OFF or not.
e2e_wait_text "Error 4 running"
e2e_wait_text "Press Enter to continue"
e2e_keys Enter
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_wait_row 11 "00000 * * * Top of File * * *"

expect_clear_key

e2e_command "status"
e2e_wait_row 22 "small.txt: 3 lines, line 0, no changes"
e2e_wait_row 23 "Trunc=511 Zone=1 511 Verify=1 511 Case=MIXED RESPECT"
e2e_wait_row 24 "Wrap=OFF Hex=OFF Image=ON, 1 file in memory"

e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
