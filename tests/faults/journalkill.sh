#!/usr/bin/env bash
# Unsaved work survives a kill: the real editor, in tmux, is given a series of turns (CHANGE
# of every line, typing over a line, a DD block in the prefix area, a paste, a REXX macro)
# on a file of 10 lines and on one of 1,000,000 lines, and is killed with SIGKILL at a
# random moment; in some trials the whole process group of the tmux pane is killed, as a
# closed terminal whose hang-up never reaches the editor would leave it. The editor is
# started again on the file, asks about the unsaved changes, is answered R and writes the
# file with FILE: the text must be the one after the last turn the screen showed done, or
# after a turn that was under way (never an older one: 0 lost; never another: 0 wrong), and
# no journal may be left after FILE. Short mode: 10 kills a file; long mode: 100 a file.
#   bash tests/faults/journalkill.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

command -v tmux >/dev/null || { echo "SKIP: no tmux"; exit 77; }
EDITOR_BIN=$FAULT_BUILD/ostrel
[ -x "$EDITOR_BIN" ] || fault_fail "$EDITOR_BIN is not built"
export LC_ALL=C.UTF-8
kills=$(by_mode 10 100)
socket="ostrel-journalkill-$$"
# tmux leaves its socket file behind.
FAULT_CLEANUP+=("tmux -L $socket kill-server >/dev/null 2>&1" "rm -f ${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket")
# The pane goes with a killed editor: what is asked of it then fails quietly.
tm() { tmux -L "$socket" -f /dev/null "$@" 2>/dev/null || true; }
journals() { find "$XDG_STATE_HOME/ostrel/recover" -name '*.journal' 2>/dev/null | wc -l; }

cd "$FAULT_WORK"
mkdir -p macros
cat >macros/jturn.mac <<'MACRO'
/* One turn of several commands. */
'top'
'locate /omega/'
'change /omega/macro/ 1 3'
'input inserted by a macro'
MACRO
printf 'pasted one\npasted two\n' >paste.txt
awk 'BEGIN { for (i = 1; i <= 10; i++) printf "line %07d alpha of the small file\n", i }' >small.orig
awk 'BEGIN { for (i = 1; i <= 1000000; i++) printf "line %07d alpha of the large file\n", i }' >large.orig

# start FILE: the editor on the file in a new pane, under a shell as a terminal runs it;
# editor.pid gets the editor's pid, pane.pid the shell's (the process group's leader).
start() {
  rm -f editor.pid pane.pid
  tm kill-server >/dev/null 2>&1 || true
  tm new-session -d -x 80 -y 25 "cd $(printf %q "$FAULT_WORK") && echo \$\$ >pane.pid && $(printf %q "$EDITOR_BIN") -nologo $1; true"
  until [ -s pane.pid ]; do sleep 0.02; done
  local child=""
  until [ -n "$child" ]; do
    child=$(pgrep -P "$(cat pane.pid)" || true)
    sleep 0.01
  done
  echo "$child" >editor.pid
}
row() { tm capture-pane -p | sed -n "$(($1 + 1))p"; }
alive() { kill -0 "$(cat editor.pid)" 2>/dev/null; }
# The Alt= count the id line shows.
alt() { row 0 | sed -n 's/.*Alt=\([0-9]*\).*/\1/p'; }
# until_shown TEXT: the screen shows the text (or the editor is gone: 1).
until_shown() {
  until tm capture-pane -p | grep -qF -- "$1"; do
    alive || return 1
    sleep 0.02
  done
}
keys() { tm send-keys "$@"; }
down() { local n; for ((n = 0; n < $1; n++)); do keys Down; done; }
top() { keys Home; keys -l top; keys Enter; }

# turn N: sends the keys of turn N (1 to 6) after a TOP of its own.
turn() {
  top
  case $1 in
    1) keys Home; keys -l "c /alpha/omega/ * *"; keys Enter ;;
    2) keys Home; down 13; keys -l "      TYPED OVER"; keys Home; keys Enter ;;
    3) keys Home; down 14; keys Left Left Left Left; keys -l dd
       keys Home; down 15; keys Left Left Left Left; keys -l dd; keys Home; keys Enter ;;
    4) keys Home; down 12; keys -l "      "; tm load-buffer -b lines paste.txt; tm paste-buffer -p -b lines ;;
    5) keys Home; keys -l "macro $FAULT_WORK/macros/jturn"; keys Enter ;;
    6) keys Home; keys -l "c /omega/alpha/ * *"; keys Enter ;;
  esac
}
turns=6

# waitturn BEFORE: the id line's Alt= differs from BEFORE (the turn is done and drawn).
waitturn() {
  local now
  while :; do
    now=$(alt)
    [ -n "$now" ] && [ "$now" != "$1" ] && return 0
    alive || return 1
    sleep 0.02
  done
}

hashof() { md5sum <"$1" | cut -d' ' -f1; }

# The text after each turn, from a run without kills: SAVE to another name after each.
references() {
  local file=$1 n before
  cp "$file.orig" "$file.txt"
  rm -rf "$XDG_STATE_HOME/ostrel"
  REF=("$(hashof "$file.orig")")
  start "$file.txt"
  until_shown "Alt=0" || fault_fail "$file: the editor did not start"
  for ((n = 1; n <= turns; n++)); do
    before=$(alt)
    turn "$n"
    waitturn "$before" || fault_fail "$file: the editor ended in turn $n"
    rm -f ref.txt
    keys Home; keys -l "save $FAULT_WORK/ref.txt"; keys Enter
    until [ -f ref.txt ] && [ "$(alt)" = 0 ]; do sleep 0.02; done
    REF+=("$(hashof ref.txt)")
    [ "${REF[$n]}" != "${REF[$((n - 1))]}" ] || fault_fail "$file: turn $n changed nothing"
  done
  keys Home; keys -l qquit; keys Enter
  while alive; do sleep 0.02; done
  DURATION_MS=$(( $(date +%s%3N) - START_MS ))
}

lost=0 wrong=0 total=0 recovered=0 midturn=0 groupkills=0
summary=""
for file in small large; do
  START_MS=$(date +%s%3N)
  references "$file"
  trials=$kills
  for ((trial = 1; trial <= trials; trial++)); do
    cp "$file.orig" "$file.txt"
    rm -rf "$XDG_STATE_HOME/ostrel"
    group=$((trial % 4 == 0))
    start "$file.txt"
    until_shown "Alt=0" || fault_fail "$file: the editor did not start"
    pid=$(cat editor.pid)
    delay=$(( (RANDOM * 32768 + RANDOM) % (DURATION_MS + 1) ))
    if [ "$group" = 1 ]; then
      pgid=$(ps -o pgid= -p "$(cat pane.pid)" | tr -d ' ')
      (sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"; kill -KILL -- "-$pgid" 2>/dev/null) &
    else
      (sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"; kill -KILL "$pid" 2>/dev/null) &
    fi
    killer=$!
    done=0 sent=0
    for ((n = 1; n <= turns; n++)); do
      before=$(alt)
      sent=$n
      alive || { sent=$((n - 1)); break; }
      turn "$n" 2>/dev/null || true
      waitturn "$before" || break
      done=$n
    done
    # A series that ended before the kill is killed now: every turn was done.
    if alive; then kill -KILL "$pid" 2>/dev/null || true; fi
    wait "$killer" 2>/dev/null || true
    while alive; do sleep 0.02; done
    total=$((total + 1))
    # Started again: R where a journal is offered, then FILE.
    start "$file.txt"
    until tm capture-pane -p | grep -qE "Unsaved changes of|Alt=0"; do
      alive || fault_fail "$file, trial $trial: the editor ended at the start"
      sleep 0.02
    done
    if tm capture-pane -p | grep -qF "Unsaved changes of"; then
      keys r
      until_shown "Recovered" || fault_fail "$file, trial $trial: no recovery was said"
    fi
    keys Home; keys -l file; keys Enter
    while alive; do sleep 0.02; done
    [ "$(journals)" = 0 ] || fault_fail "$file, trial $trial: a journal is left after FILE"
    hash=$(hashof "$file.txt")
    match=-1
    for ((n = 0; n <= turns; n++)); do
      if [ "${REF[$n]}" = "$hash" ]; then match=$n; fi
    done
    if [ "$match" -lt 0 ]; then
      wrong=$((wrong + 1))
      fault_fail "$file, trial $trial (killed after $delay ms, $done turns done): the text is after no turn"
    elif [ "$match" -lt "$done" ]; then
      lost=$((lost + 1))
      fault_fail "$file, trial $trial (killed after $delay ms): $done turns were done, $match recovered"
    elif [ "$match" -gt "$sent" ]; then
      wrong=$((wrong + 1))
      fault_fail "$file, trial $trial: $match turns recovered of $sent sent"
    fi
    recovered=$((recovered + match))
    [ "$sent" -gt "$done" ] && midturn=$((midturn + 1))
    groupkills=$((groupkills + group))
  done
  summary+="$file: $trials kills (every fourth of the pane's process group), series of $turns turns in ${DURATION_MS} ms; "
done
echo "$summary"
echo "PASS: $total kills ($groupkills of the pane's process group, $midturn during a turn), $recovered turns recovered, $lost lost, $wrong wrong texts"
