#!/usr/bin/env bash
# How the editor ends when it must, on the real terminal: a REXX macro whose calls nest
# without end is ended with an error and the editor goes on; SIGTERM while a macro waits
# in PULL for a typed line saves the changed file to its autosave copy at once and ends
# with 128 + 15; a deadly signal (here SIGSEGV and SIGABRT sent from outside) writes the
# copies too, gives the terminal back and ends with 99.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file
# The user's own macros, in the configuration directory: they run unasked.
macros=$E2E_DIR/home/.config/ostrel
mkdir -p "$macros"
printf '%s\n' "/* nests for ever */" "call f 1" "exit" "f: procedure" "  parse arg n" "  call f n + 1" "  return" >"$macros/deep.mac"
printf '%s\n' "/* waits for a line */" "say 'type a line'" "pull answer" "say 'never' answer" >"$macros/ask.mac"
cd "$E2E_DIR/work"

# The editor's process: a shell notes its own number and becomes the editor.
editor_pid() { cat "$E2E_DIR/editor.pid"; }

start_and_change() {
  rm -f "$E2E_DIR/editor.pid"
  # The run before was killed: its recovery journal would be offered first.
  rm -rf "$E2E_DIR/home/.state/ostrel/recover"
  e2e_start_line 80 25 "trap '' INT; sh -c 'echo \$\$ >\"\$0\"; exec \"\$@\"' $(printf '%q' "$E2E_DIR/editor.pid") \"\$E2E_BIN\" -nologo small.txt"
  e2e_wait_row 11 "00000 * * * Top of File * * *"
  e2e_command "c/alpha/$1/ *"
  e2e_wait_text "$1 x"
}

start_and_change omega
# Seen with Regina 3.6: the traceback of an error 14 or more calls deep writes 24 bytes past
# a buffer of its own, which a sanitizer build stops the editor for.
sanitized=$(ldd "$E2E_BIN" | grep -c libasan || true)
if [ "$sanitized" = 0 ]; then
  e2e_command "deep"
  e2e_wait_text "Macro ended: its calls nest deeper than its stack of 8 MB allows" 60
  e2e_wait_text "Press Enter to continue"
  e2e_keys Enter
  e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=1"
fi

e2e_command "ask"
e2e_wait_text "type a line"
kill -TERM "$(editor_pid)"
e2e_expect_equal "exit code after SIGTERM in PULL" "$(e2e_wait_exit)" 143
e2e_expect_file "the hang-up copy" 10001.@SV $'omega x\nbeta xx\ngamma\n'
e2e_expect_file "the file itself" small.txt $'alpha x\nbeta xx\ngamma\n'
e2e_expect_restored

for signal in SEGV ABRT; do
  rm -f 1000?.@SV
  start_and_change "crash$signal"
  kill "-$signal" "$(editor_pid)"
  e2e_expect_equal "exit code after SIG$signal" "$(e2e_wait_exit)" 99
  e2e_expect_file "the copy written on SIG$signal" 10001.@SV "crash$signal x"$'\nbeta xx\ngamma\n'
  grep -q "Ostrel ended on SIG$signal" "$E2E_DIR/stderr" || e2e_fail "no word on SIG$signal: $(cat "$E2E_DIR/stderr")"
  e2e_expect_restored
done
e2e_pass
