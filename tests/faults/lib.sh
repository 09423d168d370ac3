# Shared by the fault scripts. Source it with the build directory as $1. The mode comes
# from OSTREL_FAULTS: "short" (the default, what the test command runs) or "long".
set -euo pipefail

FAULT_BUILD=$(cd "$1" && pwd)
FAULT_MODE=${OSTREL_FAULTS:-short}
FAULT_HELPER=$FAULT_BUILD/ostrel_commandhelper
FAULT_SAVEHELPER=$FAULT_BUILD/ostrel_savehelper
FAULT_SHIM=$FAULT_BUILD/ostrel_failshim.so
case "$FAULT_MODE" in
  short | long) ;;
  *) echo "FAIL: OSTREL_FAULTS is short or long, not $FAULT_MODE"; exit 1 ;;
esac
for program in "$FAULT_HELPER" "$FAULT_SAVEHELPER" "$FAULT_SHIM"; do
  [ -e "$program" ] || { echo "FAIL: $program is not built"; exit 1; }
done
FAULT_WORK=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-faults-XXXXXX")
FAULT_CLEANUP=()
fault_cleanup() {
  local step
  for step in "${FAULT_CLEANUP[@]}"; do eval "$step" || true; done
  rm -rf "$FAULT_WORK"
}
trap fault_cleanup EXIT
# Copies that cannot go beside a file go to a state directory of the run's own.
export XDG_STATE_HOME=$FAULT_WORK/state HOME=$FAULT_WORK/home
mkdir -p "$XDG_STATE_HOME" "$HOME"
# The sanitizers' runtime must come first, except before the shim (which is not instrumented).
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

fault_fail() {
  echo "FAIL: $*"
  exit 1
}

# by_mode SHORT LONG: the value for the mode.
by_mode() { if [ "$FAULT_MODE" = long ]; then echo "$2"; else echo "$1"; fi; }

# A text of N lines, each naming KIND and its number.
make_text() { awk -v n="$2" -v kind="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s line %07d of the text that is being saved\n", kind, i }'; }

# The names beside a file that a save made (temporaries, kept copies).
save_leftovers() {
  local dir=$1 name
  for name in "$dir"/.[!.]*; do
    [ -e "$name" ] || continue
    case "$name" in *.ostrel-*) echo "${name##*/}" ;; esac
  done
}
