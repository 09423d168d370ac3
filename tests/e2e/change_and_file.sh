#!/usr/bin/env bash
# A profile of plain commands changes a file and files it: the bytes on disk are
# the expected ones, line ends kept. QUIT is refused for the changed file, and
# QQUIT leaves the file on disk as it was.
. "$(dirname "$0")/lib.sh" "$1"

cd "$E2E_DIR"

printf 'ax\nxx b\nnone\n' >lf.txt
printf 'x1\r\n\r\nx2 x\r\n' >crlf.txt
printf 'C/x/y/ * *\nFILE\n' >change.mac
for name in lf crlf; do
  e2e_start 80 25 -nologo -profile "$E2E_DIR/change.mac" "$E2E_DIR/$name.txt"
  e2e_expect_equal "exit code of FILE ($name)" "$(e2e_wait_exit)" 0
  e2e_expect_restored
done
e2e_expect_equal "lf.txt after FILE" "$(od -An -c lf.txt)" "$(printf 'ay\nyy b\nnone\n' | od -An -c)"
e2e_expect_equal "crlf.txt after FILE" "$(od -An -c crlf.txt)" "$(printf 'y1\r\n\r\ny2 y\r\n' | od -An -c)"

printf 'keep x\n' >keep.txt
# The refused QUIT 5 leaves the file in the ring, so the exit code is QQUIT's.
printf 'C/x/y/ * *\nQUIT 5\nQQUIT 7\n' >quit.mac
e2e_start 80 25 -nologo -profile "$E2E_DIR/quit.mac" "$E2E_DIR/keep.txt"
e2e_expect_equal "exit code after QUIT and QQUIT" "$(e2e_wait_exit)" 7
e2e_expect_equal "keep.txt after QQUIT" "$(od -An -c keep.txt)" "$(printf 'keep x\n' | od -An -c)"

# An unchanged file leaves with QUIT and its exit code.
printf 'QUIT 5\n' >plainquit.mac
e2e_start 80 25 -nologo -profile "$E2E_DIR/plainquit.mac" "$E2E_DIR/keep.txt"
e2e_expect_equal "exit code of QUIT 5" "$(e2e_wait_exit)" 5
e2e_pass
