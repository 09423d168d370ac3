#!/usr/bin/env bash
# Esc at the file-name prompt ends the editor with exit code 0 and leaves the
# terminal as it was.
. "$(dirname "$0")/lib.sh" "$1"

e2e_start 80 25
e2e_wait_text "Press Esc to quit"
e2e_keys Escape
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_equal "standard error" "$(cat "$E2E_DIR/stderr")" ""
# No pause: nothing was printed as a console line.
e2e_screen | grep -qF "Press Enter" && e2e_fail "an unexpected pause prompt"
e2e_pass
