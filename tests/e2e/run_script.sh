#!/usr/bin/env bash
# The README's first command on a clean copy of the tree: ./run.sh installs
# what is missing, makes the optimised build and starts the editor on the
# bundled sample; QQUIT leaves it with exit code 0. The copy holds only the
# project's own files, so nothing built here or by hand helps it along.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
copy=$E2E_DIR/tree
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The tracked files and the new ones not ignored: the tree as a clean
  # checkout of it would be.
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$copy"
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$copy"
fi

e2e_start_line 80 25 "$(printf '%q' "$copy/run.sh")"
e2e_wait_text "Welcome to Ostrel." 280
e2e_row 0 | grep -q "sample/sample.txt Trunc=" || e2e_fail "the id line does not name the sample"
e2e_command "qquit"
e2e_expect_equal "exit code" "$(e2e_wait_exit 20)" 0
e2e_expect_restored
e2e_pass
