#!/usr/bin/env bash
# Host commands hand the terminal to the command and take it back: OS echo hi
# shows its output on the user's own screen with the pause prompt, and Enter
# brings the editing screen back whole; a command gets the terminal modes the
# user had before the editor started; a full-screen program (vim) runs and
# the editing screen comes back whole after it; the exit status is the return
# code (an error code keeps the command on the command line), also for a
# command that does not exist and one that Ctrl+C ends; the terminal's answer
# to a question a command asked does not answer the pause.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file
# The shell that starts the editor here is no job-control shell: it shares
# the editor's process group and would take the Ctrl+C below too, as a
# calling program (git running an editor) does; like git it ignores it. The
# command still gets the interrupt in its default disposition.
e2e_start_line 80 25 'trap "" INT; SHELL=/bin/sh "$E2E_BIN" -nologo small.txt'
e2e_small_screen | e2e_wait_screen
colours=$(e2e_colours)

# waitpauses N: until the user's screen shows the pause prompt N times (it
# keeps what the commands before wrote).
waitpauses() {
  local waited=0
  until [ "$(e2e_screen | grep -c "Press Enter to continue")" -ge "$1" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || e2e_fail "the pause prompt did not come"
  done
}

e2e_command "OS echo hi"
e2e_wait_screen <<'SCREEN'
echo hi
hi

   Press Enter to continue
SCREEN
e2e_expect_equal "the user's screen" "$(e2e_state '#{alternate_on}')" 0
e2e_keys Enter
e2e_small_screen | e2e_wait_screen
e2e_expect_equal "editor's screen" "$(e2e_state '#{alternate_on}')" 1
# The same colours as before, but for the drawn cursor on the command line.
e2e_expect_equal "colours after the command" "$(e2e_colours | sed 2d)" "$(sed 2d <<<"$colours")"

# No pause after a comma; the command runs in the modes the user's shell had.
e2e_command "OS ,stty -g >modes.txt"
e2e_small_screen | e2e_wait_screen
e2e_expect_equal "terminal modes of a command" "$(cat "$E2E_DIR/work/modes.txt")" "$(cat "$E2E_DIR/stty.before")"

# The exit status is the return code: 3 is an error, so the command stays.
e2e_command "OS ,exit 3"
e2e_wait_row 1 "===>OS ,exit 3"
e2e_command "OS ,true"
e2e_wait_row 1 "===>"
# A command that does not exist: the shell says so on the error output (the
# editor's, here a file) and its status 127 keeps the command.
e2e_command "OS ,nosuchcommand"
e2e_wait_row 1 "===>OS ,nosuchcommand"
grep -q "nosuchcommand" "$E2E_DIR/stderr" || e2e_fail "the shell's message is not on the error output"
# Ctrl+C ends the command, not the editor: 128 + 2.
e2e_command "OS echo run''ning; sleep 30"
e2e_wait_text "running"
e2e_keys C-c
waitpauses 2
e2e_keys Enter
e2e_wait_row 1 "===>OS echo run''ning; sleep 30"
e2e_wait_row 11 "00000 * * * Top of File * * *"

# A program may ask the terminal a question (where the cursor is, as vim
# does) and end before the answer comes: the answer is no key and does not
# answer the pause. The key typed then does, and is typed nowhere.
e2e_command "OS printf '\\033[6n'"
waitpauses 3
e2e_type "x"
e2e_wait_row 1 "===>"
e2e_wait_row 11 "00000 * * * Top of File * * *"

if command -v vim >/dev/null; then
  e2e_command "OS vim -u NONE -i NONE -N other.txt"
  e2e_wait_text '"other.txt" [New]'
  e2e_type "ihello"
  e2e_keys Escape
  e2e_type ":wq"
  e2e_keys Enter
  waitpauses 4
  e2e_keys Enter
  e2e_small_screen | e2e_wait_screen
  e2e_expect_equal "editor's screen after vim" "$(e2e_state '#{alternate_on}')" 1
  e2e_expect_equal "colours after vim" "$(e2e_colours | sed 2d)" "$(sed 2d <<<"$colours")"
  e2e_expect_file "what vim wrote" "$E2E_DIR/work/other.txt" $'hello\n'
else
  echo "vim is not installed: the full-screen case is left out" >&2
fi

e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
