#!/usr/bin/env bash
# Unknown sequences, bytes that are no characters, a burst of keys and a
# resize at the prompt: the editor types only what is text and ends cleanly.
. "$(dirname "$0")/lib.sh" "$1"

e2e_start 80 25
e2e_wait_text "Press Esc to quit"
# Unknown CSI and SS3 sequences, a partial one, a lone byte that is no UTF-8.
e2e_bytes 1b 5b 39 39 7e
e2e_bytes 1b 5b 31 3b 39 58
e2e_bytes 1b 4f 7a
# (ncurses drops the byte; what follows at once may go with it.)
e2e_bytes e9
sleep 0.3
e2e_type "ok"
e2e_wait_row 18 "ok"
# Under a UTF-8 locale a file name is UTF-8 text: the prompt takes characters too.
e2e_type "é╔"
e2e_type "!"
e2e_wait_row 18 "oké╔!"
# Keys held down: the field fills up and its last column is typed over.
e2e_keys Home
e2e_type "$(printf 'x%.0s' $(seq 1 400))"
e2e_wait_row 18 "$(printf 'x%.0s' $(seq 1 80))"
# A smaller and a larger screen while the prompt waits.
e2e_tmux resize-window -t "$E2E_SESSION" -x 40 -y 10
sleep 0.3
e2e_tmux resize-window -t "$E2E_SESSION" -x 100 -y 30
sleep 0.3
e2e_keys Escape
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
