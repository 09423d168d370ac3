#!/usr/bin/env bash
# `cmake --install build --prefix P` into a fresh prefix: P/bin/ostrel, every
# help file in P/share/ostrel/help, the shipped macros in P/share/ostrel/macros
# (when the tree has any) and the man page in P/share/man/man1, which groff
# and man show without a warning. The installed editor, started from another
# directory, finds its own help under P.
. "$(dirname "$0")/lib.sh" "$1"

source_dir=${OSTREL_SOURCE_DIR:?the source tree}
build=$(dirname "$E2E_BIN")
prefix=$E2E_DIR/prefix
cmake --install "$build" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
  { cat "$E2E_DIR/install.log" >&2; e2e_fail "cmake --install failed"; }

# What went where: exactly the program, the help files, the macros and the
# man page.
expected=$( (
  echo bin/ostrel
  echo share/man/man1/ostrel.1
  (cd "$source_dir/help" && ls -- *.hlp) | sed 's|^|share/ostrel/help/|'
  if [ -d "$source_dir/macros" ]; then
    (cd "$source_dir/macros" && find . -name '*.mac' | sed 's|^\./||') | sed 's|^|share/ostrel/macros/|'
  fi
) | LC_ALL=C sort)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$installed") >&2 || true
  e2e_fail "the installed files are not the expected ones (- expected, + installed)"
fi
cmp -s "$source_dir/help/main.hlp" "$prefix/share/ostrel/help/main.hlp" || e2e_fail "main.hlp differs"
[ -x "$prefix/bin/ostrel" ] || e2e_fail "the program is not executable"

# The man page: no warning from groff, none from man.
page=$prefix/share/man/man1/ostrel.1
warnings=$(groff -man -ww -z "$page" 2>&1) || e2e_fail "groff failed: $warnings"
e2e_expect_equal "groff -man -ww -z warnings" "$warnings" ""
warnings=$(MANWIDTH=80 man -l "$page" 2>&1 >"$E2E_DIR/page.txt") || e2e_fail "man -l failed: $warnings"
e2e_expect_equal "man -l warnings" "$warnings" ""
grep -q "OSTRELHLP" "$E2E_DIR/page.txt" || e2e_fail "the page does not show"

# The installed editor, started elsewhere, reads its help from the prefix
# (where QUERY's help gets a line of its own to show it).
echo "the installed copy" >>"$prefix/share/ostrel/help/QUERY.hlp"
e2e_small_file
E2E_BIN=$prefix/bin/ostrel
e2e_start_line 80 25 "unset OSTRELHLP; \"\$E2E_BIN\" -nologo small.txt"
e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
e2e_command "h"
e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
e2e_wait_row 2 "$(head -1 "$source_dir/help/main.hlp")"
e2e_command "h Q"
e2e_wait_row 0 "QUERY Help                 Trunc=511 Size=$(wc -l <"$prefix/share/ostrel/help/QUERY.hlp") Line=1 Alt=0"
e2e_wait_row 2 "$(head -1 "$source_dir/help/QUERY.hlp")"
if [ -f "$source_dir/macros/help.mac" ]; then
  # F1 through the installed help macro: the general help again.
  e2e_command "quit"
  e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
  e2e_command "quit"
  e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
  e2e_keys F1
  e2e_wait_row 0 "Editor General Help        Trunc=511 Size=$(wc -l <"$source_dir/help/main.hlp") Line=1 Alt=0"
fi
e2e_command "cancel"
e2e_expect_equal "exit code" "$(e2e_wait_exit)" 0
e2e_pass
