#!/usr/bin/env bash
# A paste in the terminal (tmux's bracketed paste-buffer -p): three lines pasted into the
# middle of a line go in as lines, nothing typed over; FILE writes them. Once the editor
# has ended, bracketed paste is off again: a paste into the shell's next command is plain.
. "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work"
mkdir -p "$work"
printf 'one\nthree\nfive\n' >"$work/words.txt"
printf 'alpha\nbeta\ngamma' >"$E2E_DIR/paste.txt"
printf 'plain\n' >"$E2E_DIR/after-paste.txt"
id="words.txt                  "

e2e_start_line 80 25 "\"\$E2E_BIN\" -nologo words.txt; code=\$?; head -n 1 >$(printf '%q' "$E2E_DIR/after.txt"); (exit \$code)"
e2e_wait_row 0 "${id}Trunc=511 Size=3 Line=0 Alt=0"
e2e_wait_row 13 "00002 three"
# The cursor after "th" in the second line.
for _ in $(seq 1 12); do e2e_keys Down; done
e2e_keys Tab Right Right
e2e_tmux load-buffer -b lines "$E2E_DIR/paste.txt"
e2e_tmux paste-buffer -p -b lines -t "$E2E_SESSION"
e2e_wait_row 0 "${id}Trunc=511 Size=5 Line=0 Alt=1"
e2e_wait_row 12 "00001 one"
e2e_wait_row 13 "00002 thalpha"
e2e_wait_row 14 "00003 beta"
e2e_wait_row 15 "00004 gammaree"
e2e_wait_row 16 "00005 five"
e2e_command "file"
# The editor has ended once the terminal is off its alternate screen.
for _ in $(seq 1 200); do
  [ "$(e2e_state '#{alternate_on}')" = 0 ] && break
  sleep 0.05
done
e2e_tmux load-buffer -b after "$E2E_DIR/after-paste.txt"
e2e_tmux paste-buffer -p -b after -t "$E2E_SESSION"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_file "words.txt after FILE" "$work/words.txt" $'one\nthalpha\nbeta\ngammaree\nfive\n'
e2e_expect_file "a paste after the editor ended" "$E2E_DIR/after.txt" $'plain\n'
e2e_pass
