#!/usr/bin/env bash
# Without a terminal on standard input or output, without TERM, or with a
# terminal type that ncurses does not know or one that cannot place the
# cursor, the editor cannot open its display: exit code 16 and the message on
# standard error, with the reason on the line after it.
. "$(dirname "$0")/lib.sh" "$1"

set +e
"$E2E_BIN" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
rc=$?
set -e
e2e_expect_equal "exit code with no terminal at all" "$rc" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/err")" $'Unable to open display.\nStandard input is not a terminal.'
e2e_expect_equal "standard output" "$(cat "$E2E_DIR/out")" ""

e2e_start_line 80 25 '"$E2E_BIN" </dev/null'
e2e_expect_equal "exit code with standard input not a terminal" "$(e2e_wait_exit)" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/stderr")" $'Unable to open display.\nStandard input is not a terminal.'

e2e_start_line 80 25 '"$E2E_BIN" >/dev/null'
e2e_expect_equal "exit code with standard output not a terminal" "$(e2e_wait_exit)" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/stderr")" $'Unable to open display.\nStandard output is not a terminal.'

e2e_start_line 80 25 'unset TERM; "$E2E_BIN"'
e2e_expect_equal "exit code without TERM" "$(e2e_wait_exit)" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/stderr")" $'Unable to open display.\nTERM is not set.'

e2e_start_line 80 25 'TERM=no-such-terminal "$E2E_BIN"'
e2e_expect_equal "exit code with an unknown TERM" "$(e2e_wait_exit)" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/stderr")" $'Unable to open display.\nTERM=no-such-terminal is not known to terminfo.'

# A known terminal type that cannot place the cursor shows no screen at all.
e2e_start_line 80 25 'TERM=dumb "$E2E_BIN" no-such-file'
e2e_expect_equal "exit code with a terminal that cannot place the cursor" "$(e2e_wait_exit)" 16
e2e_expect_equal "message" "$(cat "$E2E_DIR/stderr")" $'Unable to open display.\nTERM=dumb cannot place the cursor.'
e2e_expect_restored
e2e_pass
