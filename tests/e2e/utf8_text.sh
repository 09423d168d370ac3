#!/usr/bin/env bash
# UTF-8 text on a UTF-8 terminal: the encoding comes from the user's locale and the file's
# bytes; a UTF-8 file is drawn as its characters; a character typed into it goes to disk as
# its UTF-8 bytes, every other byte as it was read.
. "$(dirname "$0")/lib.sh" "$1"

cd "$E2E_DIR"
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE

printf 'caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87\nline two\n' >utf8.txt
printf 'caf\xe9\n' >latin1.txt
printf 'QUERY ENCODING\n' >query.mac

# The locale decides, once at start, with the file's bytes.
e2e_start 80 25 -nologo -profile "$E2E_DIR/query.mac" "$E2E_DIR/utf8.txt"
e2e_wait_text "Encoding UTF8"
e2e_keys F3
e2e_expect_equal "exit code (UTF-8 file)" "$(e2e_wait_exit)" 0

e2e_start 80 25 -nologo -profile "$E2E_DIR/query.mac" "$E2E_DIR/latin1.txt"
e2e_wait_text "not valid UTF-8 at line 1: shown byte by byte"
e2e_wait_text "Encoding BYTES"
e2e_keys F3
e2e_wait_exit >/dev/null

# A byte-order mark is kept aside: line 1 begins with its first character, typing in its
# first column types over that character, not over the mark, and the mark is written back.
printf '\xef\xbb\xbfmark\r\n' >bom.txt
e2e_start 80 25 -nologo -profile "$E2E_DIR/query.mac" "$E2E_DIR/bom.txt"
e2e_wait_text "Encoding UTF8 BOM"
e2e_wait_text "00001 mark"
e2e_command "CURSOR FILE 1 1"
e2e_type "Z"
e2e_command "FILE"
e2e_expect_equal "exit code (a byte-order mark)" "$(e2e_wait_exit)" 0
e2e_expect_equal "bytes written" "$(od -An -tx1 bom.txt | tr -d ' \n')" "efbbbf5a61726b0d0a"

# A locale that is not UTF-8: every file is bytes, and the screen's glyphs still show.
e2e_start_line 80 25 "LC_ALL=C \"\$E2E_BIN\" -nologo -profile $(printf '%q' "$E2E_DIR/query.mac") $(printf '%q' "$E2E_DIR/utf8.txt")"
e2e_wait_text "Encoding BYTES"
e2e_wait_text "caf├⌐"
e2e_keys F3
e2e_wait_exit >/dev/null

# Drawn as its characters: the wide ones take two cells each.
e2e_start 80 25 -nologo "$E2E_DIR/utf8.txt"
e2e_wait_text "00001 café 中文"

# Typing: ü over the blank after "café" (text column 5), then FILE.
e2e_command "CURSOR FILE 1 5"
e2e_type "ü"
e2e_keys F2
e2e_expect_equal "exit code of FILE" "$(e2e_wait_exit)" 0
e2e_expect_equal "utf8.txt after typing ü" "$(od -An -tx1 utf8.txt)" \
  "$(printf 'caf\xc3\xa9\xc3\xbc\xe4\xb8\xad\xe6\x96\x87\nline two\n' | od -An -tx1)"
e2e_pass
