#!/usr/bin/env bash
# A line of 705 characters is read as two pieces and written back joined. A profile's
# CHANGE that would push text past the end of the first piece is refused and the file is
# filed with every byte; one that shortens the piece is written inside the whole line.
. "$(dirname "$0")/lib.sh" "$1"

cd "$E2E_DIR"

line=$(printf 'a%.0s' $(seq 300))' key '$(printf 'b%.0s' $(seq 400))
printf '%s\n' "$line" >long.txt
cp long.txt original.txt
printf ':1\nC/key/keys/\nFILE\n' >lengthen.mac
e2e_start 80 25 -nologo -profile "$E2E_DIR/lengthen.mac" "$E2E_DIR/long.txt"
e2e_expect_equal "exit code of FILE after the refused change" "$(e2e_wait_exit)" 0
e2e_expect_restored
e2e_expect_equal "long.txt after the refused change" "$(cmp long.txt original.txt && echo same)" same

printf ':1\nC/key/k/\nFILE\n' >shorten.mac
e2e_start 80 25 -nologo -profile "$E2E_DIR/shorten.mac" "$E2E_DIR/long.txt"
e2e_expect_equal "exit code of FILE after the shortening change" "$(e2e_wait_exit)" 0
e2e_expect_equal "long.txt after the shortening change" "$(cat long.txt)" "${line/ key / k }"
e2e_expect_equal "its size" "$(wc -c <long.txt)" 704
e2e_pass
