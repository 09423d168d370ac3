#!/usr/bin/env bash
# An 8-bit file on a UTF-8 terminal: the profile names LATIN1 for files that are not valid
# UTF-8; the file is drawn as its characters, and what is typed (in the file area, on the
# command line, in power typing) goes to disk as Latin-1 bytes.
. "$(dirname "$0")/lib.sh" "$1"

cd "$E2E_DIR"
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE

printf 'Gr\xfc\xdfe aus M\xfcnchen\nDas ist f\xfcr dich, 5 EUR\n' >de.txt
printf 'SET ENCODING FALLBACK LATIN1\n' >fallback.mac

e2e_start 80 25 -nologo -profile "$E2E_DIR/fallback.mac" "$E2E_DIR/de.txt"
e2e_wait_text "Shown as LATIN1"
e2e_wait_text "00001 Grüße aus München"

# The command line takes the file's bytes: the target and the new text are Latin-1.
e2e_command "CHANGE /aus/über/"
e2e_wait_text "00001 Grüße über München"
e2e_command "/für/"
e2e_wait_text "Line=2"

# The file area: é typed after EUR; the euro sign is refused and named when the turn ends.
e2e_command "CURSOR FILE 2 24"
e2e_type "€"
e2e_type "é"
e2e_keys Enter
e2e_wait_text "U+20AC (€) is not in LATIN1"
e2e_wait_text "5 EURé"

# Power typing: a new line after line 2.
e2e_keys Home
e2e_command "POWERINP"
e2e_type "Käse"
e2e_keys Enter
e2e_wait_text "Käse"
e2e_keys Enter
e2e_keys Home
e2e_command "FILE"
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_equal "de.txt after the edits" "$(od -An -tx1 de.txt)" \
  "$(printf 'Gr\xfc\xdfe \xfcber M\xfcnchen\nDas ist f\xfcr dich, 5 EUR\xe9\nK\xe4se\n' | od -An -tx1)"
e2e_pass
