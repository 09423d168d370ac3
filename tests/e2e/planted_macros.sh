#!/usr/bin/env bash
# Macros planted in the directory where the editor is started do not run
# unasked: F1 runs the editor's own help macro (the tree's macros/help.mac),
# never a help.mac that lies in the current directory; an unknown word finds
# a macro of that name in the current directory only through the trust
# question: N runs nothing and says so (and this run does not ask again), Y
# runs it once. A macro named with its directory runs as asked.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
[ -f "$source_dir/macros/help.mac" ] || e2e_fail "the tree has no macros/help.mac"
e2e_small_file
work=$E2E_DIR/work
printf '%s\n' "/* planted */" "address system 'touch PWNED'" "'COMMAND HELP'" >"$work/help.mac"
printf '%s\n' "SET TRUNC 72" >"$work/wide.mac"
printf '%s\n' "SET TRUNC 64" >"$work/narrow.mac"
question() { echo "$1 in this directory is not trusted. Run it? (Y once, A always, N no)"; }

e2e_start 80 25 -nologo small.txt
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"

e2e_keys F1
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
[ ! -e "$work/PWNED" ] || e2e_fail "F1 ran the help.mac of the current directory"
e2e_keys F3
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"

# No: nothing runs, and the message says why.
e2e_command "wide"
e2e_wait_row 24 "$(question wide.mac)"
e2e_keys n
e2e_wait_row 24 "Untrusted macro not run: $(readlink -f "$work/wide.mac")"
e2e_wait_row 1 "===>wide"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
# Asked once a run: the word now gives the message at once.
e2e_command "wide"
e2e_wait_row 24 "Untrusted macro not run: $(readlink -f "$work/wide.mac")"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"

# Yes: it runs, this once.
e2e_command "narrow"
e2e_wait_row 24 "$(question narrow.mac)"
e2e_keys y
e2e_wait_row 0 "small.txt                  Trunc=64 Size=3 Line=0 Alt=0"
e2e_wait_row 1 "===>"

# Named with its directory, it runs as asked.
e2e_command "macro ./wide"
e2e_wait_row 0 "small.txt                  Trunc=72 Size=3 Line=0 Alt=0"

[ ! -e "$work/PWNED" ] || e2e_fail "the planted help.mac ran"
e2e_keys F3
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_pass
