#!/usr/bin/env bash
# The terminal's own cursor stands on the drawn cursor cell (the cell in swapped
# colours) and is visible, after moves on the command line, in the file area and
# in the prefix area, at a narrow and a wide size and on terminals with and
# without cursor shapes; typing that inserts makes it a bar (DECSCUSR 6) where the
# terminal has shapes, and the terminal's own shape comes back when the insert
# mode ends, at a host command and at the end.
. "$(dirname "$0")/lib.sh" "$1"

e2e_small_file

# The drawn cell as "x y": the one run of cells on a background other than
# black (the cursor swaps the colours of a cell on black).
drawn_cell() {
  local row=0 line x run count
  while IFS= read -r line; do
    x=0
    for run in $line; do
      count=${run##*\*}
      case $run in
        */4[1-7]*) echo "$x $row"; return ;;
      esac
      x=$((x + count))
    done
    row=$((row + 1))
  done < <(e2e_colours)
  echo "none"
}

# expect_cursor WHAT X Y: the drawn cell and the terminal's cursor are both at X Y.
expect_cursor() {
  local what=$1 want="$2 $3" waited=0
  until [ "$(drawn_cell)" = "$want" ] && [ "$(e2e_state '#{cursor_x} #{cursor_y}')" = "$want" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] ||
      e2e_fail "$what: drawn cell '$(drawn_cell)', terminal cursor '$(e2e_state '#{cursor_x} #{cursor_y}')', want '$want'"
  done
  e2e_expect_equal "$what: cursor visible" "$(e2e_state '#{cursor_flag}')" 1
}

for term in xterm-256color screen-256color; do
  for size in "80 25" "40 25" "200 25"; do
    read -r columns rows <<<"$size"
    e2e_start_line "$columns" "$rows" "TERM=$term \"\$E2E_BIN\" -nologo small.txt"
    e2e_wait_text "Top of File"
    expect_cursor "$term ${columns}x$rows: command line" 4 1
    e2e_type "abc"
    expect_cursor "$term ${columns}x$rows: typed on the command line" 7 1
    # Down to the first line's text: the file area.
    for _ in $(seq 11); do e2e_keys Down; done
    e2e_keys Right Right
    expect_cursor "$term ${columns}x$rows: file area" 9 12
    # Back into the prefix field of the line below.
    e2e_keys Down Left Left Left Left Left Left
    expect_cursor "$term ${columns}x$rows: prefix area" 3 13
    e2e_keys F3
    e2e_expect_equal "$term ${columns}x$rows: exit code" "$(e2e_wait_exit)" 0
    e2e_expect_restored
  done
done

# The shape, as the bytes the editor wrote: under script(1), which keeps them.
typescript=$E2E_DIR/typescript
e2e_start_line 80 25 "TERM=xterm-256color E2E_BIN=\"\$E2E_BIN\" script -qfec '\"\$E2E_BIN\" -nologo small.txt' $(printf '%q' "$typescript")"
e2e_wait_text "Top of File"
bar=$'\e[6 q'
block=$'\e[2 q'
count() { grep -aoF -- "$1" "$typescript" | wc -l; }
e2e_expect_equal "no shape before the insert mode" "$(count "$bar")/$(count "$block")" "0/0"
e2e_keys Insert
waited=0
until [ "$(count "$bar")" = 1 ]; do
  sleep 0.05; waited=$((waited + 1)); [ "$waited" -lt 200 ] || e2e_fail "no bar cursor in insert mode"
done
e2e_wait_text "INS"
# A turn ends the insert mode: the terminal's own shape again.
e2e_keys Enter
waited=0
until [ "$(count "$block")" = 1 ]; do
  sleep 0.05; waited=$((waited + 1)); [ "$waited" -lt 200 ] || e2e_fail "the shape did not come back after the turn"
done
# Insert mode again, then the end: the shape is given back with the screen.
e2e_keys Insert
waited=0
until [ "$(count "$bar")" = 2 ]; do
  sleep 0.05; waited=$((waited + 1)); [ "$waited" -lt 200 ] || e2e_fail "no bar cursor in insert mode, twice"
done
e2e_keys F3
e2e_expect_equal "exit code under script" "$(e2e_wait_exit)" 0
e2e_expect_equal "the shape given back at the end" "$(count "$block")" 2
e2e_expect_equal "the last shape is the terminal's" "$(tr -d '\n' <"$typescript" | grep -aoE $'\e\\[[0-9] q' | tail -1)" "$block"
e2e_pass
