# Shared helpers for the end-to-end tests: each test runs the real binary in a
# detached tmux session on a private socket, types keys, reads the screen and
# the exit code. Source it with the binary's path as $1.
set -euo pipefail

E2E_BIN=$(readlink -f "$1")
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-e2e.XXXXXX")
E2E_SOCKETBASE="ostrel-e2e-$$-$RANDOM"
E2E_SOCKET=$E2E_SOCKETBASE
E2E_SOCKETS=()
E2E_SESSION=editor
# The pane's text is UTF-8; the tests compare code page 437 glyphs in it.
export LC_ALL=C.UTF-8
# Leaks of ncurses itself are not the editor's (sanitizer builds).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/ncurses.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  local socket
  for socket in "${E2E_SOCKETS[@]}"; do
    tmux -L "$socket" kill-server >/dev/null 2>&1 || true
    # tmux leaves the socket file behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  done
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_STARTED:-}" ]; then
    echo "--- screen ---" >&2
    e2e_tmux capture-pane -p -t "$E2E_SESSION" >&2 || true
  fi
  exit 1
}

# e2e_start_line COLUMNS ROWS LINE: runs a shell command line (which names
# the editor as "$E2E_BIN") in a fresh session. The terminal modes are saved
# before and after the run, and the pane stays open after the editor ended so
# that its state can be read.
e2e_start_line() {
  local columns=$1 rows=$2 line=$3
  rm -f "$E2E_DIR/rc"
  mkdir -p "$E2E_DIR/work" "$E2E_DIR/home"
  cat >"$E2E_DIR/run.sh" <<SCRIPT
E2E_BIN=$(printf '%q' "$E2E_BIN")
# Files typed at the prompt land in a scratch folder; no profile or trust
# answer of the user's is read.
cd "$E2E_DIR/work"
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config" XDG_STATE_HOME="$E2E_DIR/home/.state"
stty -g >"$E2E_DIR/stty.before"
$line 2>"$E2E_DIR/stderr"
echo \$? >"$E2E_DIR/rc.tmp"
stty -g >"$E2E_DIR/stty.after"
mv "$E2E_DIR/rc.tmp" "$E2E_DIR/rc"
exec sleep 120
SCRIPT
  # Each run gets a server of its own: a server that is still going away
  # cannot take the next one with it.
  E2E_SOCKET="$E2E_SOCKETBASE-${#E2E_SOCKETS[@]}"
  E2E_SOCKETS+=("$E2E_SOCKET")
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "$columns" -y "$rows" "sh $E2E_DIR/run.sh"
  E2E_STARTED=1
}

# e2e_start COLUMNS ROWS [ARGS...]: runs the editor with the arguments.
e2e_start() {
  local columns=$1 rows=$2
  shift 2
  e2e_start_line "$columns" "$rows" "\"\$E2E_BIN\" $(printf '%q ' "$@")"
}

# e2e_keys KEY...: tmux key names (Enter, Escape, Left, F1, C-a ...).
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
# e2e_type TEXT: literal text.
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }
# e2e_bytes HEX...: raw bytes.
e2e_bytes() { e2e_tmux send-keys -t "$E2E_SESSION" -H "$@"; }

# e2e_screen [-e]: the pane's text (-e: with colours as SGR sequences).
e2e_screen() { e2e_tmux capture-pane -p "$@" -t "$E2E_SESSION"; }
# e2e_row N: one row of the pane, from 0.
e2e_row() { e2e_screen | sed -n "$(($1 + 1))p"; }
# e2e_state FORMAT: a tmux format of the pane (#{cursor_x}, #{alternate_on} ...).
e2e_state() { e2e_tmux display -p -t "$E2E_SESSION" "$1"; }

# e2e_wait_text TEXT [SECONDS]: waits until the screen shows the text.
e2e_wait_text() {
  local text=$1 limit=${2:-10} waited=0
  until e2e_screen | grep -qF -- "$text"; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt $((limit * 20)) ] || e2e_fail "the screen never showed: $text"
  done
}

# e2e_wait_row N TEXT [SECONDS]: waits until row N is exactly the text
# (trailing blanks are not shown by tmux).
e2e_wait_row() {
  local row=$1 text=$2 limit=${3:-10} waited=0
  until [ "$(e2e_row "$row")" = "$text" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt $((limit * 20)) ] || e2e_fail "row $row never became: '$text' (it is '$(e2e_row "$row")')"
  done
}

# e2e_wait_output WANT WHAT COMMAND...: waits until the command prints exactly WANT
# (WHAT names it in the failure: "tmux's buffer", "the title").
e2e_wait_output() {
  local want=$1 what=$2 waited=0
  shift 2
  until [ "$("$@" 2>/dev/null)" = "$want" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || e2e_fail "$what never became '$want' (it is '$("$@" 2>&1)')"
  done
}

# e2e_wait_exit [SECONDS]: waits for the editor to end and prints its exit code.
e2e_wait_exit() {
  local limit=${1:-10} waited=0
  until [ -f "$E2E_DIR/rc" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt $((limit * 20)) ] || e2e_fail "the editor did not end"
  done
  cat "$E2E_DIR/rc"
}

# e2e_wait_screen: waits until the whole pane (trailing blanks not shown) is
# the text on standard input, row by row from row 0.
e2e_wait_screen() {
  local want got limit=10 waited=0
  want=$(cat)
  until got=$(e2e_screen) && [ "$got" = "$want" ]; do
    sleep 0.05
    waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 20)) ]; then
      echo "--- the screen differs from the expected one (- expected, + shown) ---" >&2
      diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") >&2 || true
      e2e_fail "the screen never became the expected one"
    fi
  done
}

# e2e_resize COLUMNS ROWS: the terminal changes its size.
e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# e2e_command TEXT: the cursor to the command line (Home), the line erased to
# its end (Ctrl-End), the text typed and Enter.
e2e_command() {
  e2e_keys Home C-End
  e2e_type "$1"
  e2e_keys Enter
}

# e2e_colours: every row of the pane as runs of cells that look alike, one
# line a row: "FG/BG*COUNT ..." with the SGR colour codes tmux reports (30-37
# and 90-97 foregrounds, 40-47 backgrounds, 39 and 49 the terminal's own),
# followed by +1, +5 or +7 while bold, blink or reverse is on; for example
# "97/40*4 90/47*1 97/40*75". Every cell of the row counts, blanks included.
e2e_colours() {
  local fg=39 bg=49 bold="" blink="" reverse="" line part text look runs current count i
  local -a parts codes
  while IFS= read -r line; do
    runs=""
    current=""
    count=0
    IFS=$'\e' read -r -a parts <<<"$line" || true
    for i in "${!parts[@]}"; do
      part=${parts[$i]}
      if [ "$i" -gt 0 ]; then
        # An SGR sequence: "[" codes "m", then the text drawn with it.
        part=${part#\[}
        IFS=';' read -r -a codes <<<"${part%%m*}" || true
        [ "${#codes[@]}" -gt 0 ] || codes=(0)
        text=${part#*m}
        local k=0
        while [ "$k" -lt "${#codes[@]}" ]; do
          case ${codes[$k]} in
            "" | 0) fg=39 bg=49 bold="" blink="" reverse="" ;;
            1) bold=+1 ;;
            22) bold="" ;;
            5) blink=+5 ;;
            25) blink="" ;;
            7) reverse=+7 ;;
            27) reverse="" ;;
            3[0-79] | 9[0-7]) fg=${codes[$k]} ;;
            4[0-79] | 10[0-7]) bg=${codes[$k]} ;;
            38 | 48)
              # An extended colour: 5;N or 2;R;G;B.
              local value=${codes[$k]}
              if [ "${codes[$((k + 1))]:-}" = 5 ]; then
                value+=":5:${codes[$((k + 2))]:-}"
                k=$((k + 2))
              elif [ "${codes[$((k + 1))]:-}" = 2 ]; then
                value+=":2:${codes[$((k + 2))]:-}:${codes[$((k + 3))]:-}:${codes[$((k + 4))]:-}"
                k=$((k + 4))
              fi
              if [ "${value%%:*}" = 38 ]; then fg=$value; else bg=$value; fi
              ;;
          esac
          k=$((k + 1))
        done
      else
        text=$part
      fi
      [ -n "$text" ] || continue
      look="$fg/$bg$bold$blink$reverse"
      if [ "$look" = "$current" ]; then
        count=$((count + ${#text}))
      else
        [ -z "$current" ] || runs+="$current*$count "
        current=$look
        count=${#text}
      fi
    done
    [ -z "$current" ] || runs+="$current*$count"
    printf '%s\n' "${runs% }"
  done < <(e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION")
}

# e2e_colour_row N: the runs of row N (from 0), as e2e_colours gives them.
e2e_colour_row() { e2e_colours | sed -n "$(($1 + 1))p"; }

# e2e_wait_colours N RUNS [SECONDS]: waits until row N looks so.
e2e_wait_colours() {
  local row=$1 want=$2 limit=${3:-10} waited=0
  until [ "$(e2e_colour_row "$row")" = "$want" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt $((limit * 20)) ] || e2e_fail "row $row never looked: '$want' (it is '$(e2e_colour_row "$row")')"
  done
}

# e2e_expect_file WHAT PATH TEXT: the file holds exactly the bytes of TEXT.
e2e_expect_file() {
  local what=$1 path=$2 text=$3
  if ! printf '%s' "$text" | cmp -s - "$path"; then
    echo "--- $what: the bytes expected, then those found ---" >&2
    printf '%s' "$text" | od -An -c >&2
    od -An -c "$path" >&2 || true
    e2e_fail "$what: $path does not hold the expected bytes"
  fi
}

# e2e_expect_equal WHAT GOT WANT
e2e_expect_equal() {
  [ "$2" = "$3" ] || e2e_fail "$1: got '$2', want '$3'"
}

# e2e_expect_restored: after the editor ended, the terminal is as it was:
# the same modes, the normal screen, a visible cursor.
e2e_expect_restored() {
  e2e_expect_equal "terminal modes after the run" "$(cat "$E2E_DIR/stty.after")" "$(cat "$E2E_DIR/stty.before")"
  e2e_expect_equal "alternate screen" "$(e2e_state '#{alternate_on}')" 0
  e2e_expect_equal "cursor visible" "$(e2e_state '#{cursor_flag}')" 1
}

e2e_pass() { echo "PASS: $(basename "$0" .sh)"; }

# The small file that several tests edit, in the scratch folder, and its
# editing screen at 80x25 with the defaults (the current line Top of File).
e2e_small_file() {
  mkdir -p "$E2E_DIR/work"
  printf 'alpha x\nbeta xx\ngamma\n' >"$E2E_DIR/work/small.txt"
}

e2e_small_screen() {
  cat <<'SCREEN'
small.txt                  Trunc=511 Size=3 Line=0 Alt=0
===>









00000 * * * Top of File * * *
00001 alpha x
00002 beta xx
00003 gamma
00004 * * * End of File * * *







F1 = Help       F2 = File       F3 = Quit       F4 = Edit       F5 = =
F6 = ?          F7 = Backward   F8 = Forward    F9 = Left 10    F10= Right 10
SCREEN
}

# e2e_two_screens: an 80x25 editor with two logical screens, other.txt (one line)
# on the upper one and small.txt on the lower one.
e2e_two_screens() {
  e2e_small_file
  printf 'other\n' >"$E2E_DIR/work/other.txt"
  e2e_start 80 25 -nologo small.txt
  e2e_wait_row 0 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
  e2e_command "set screen 2"
  e2e_command "edit other.txt"
  e2e_wait_row 0 "other.txt                  Trunc=511 Size=1 Line=0 Alt=0"
  e2e_wait_row 13 "small.txt                  Trunc=511 Size=3 Line=0 Alt=0"
}
