#!/usr/bin/env bash
# Links one floor's archive whole into an empty program against the floors below it only
# (the target floorlink_FLOOR of tests/floors) and, when that fails, names every symbol left
# undefined and the object that wants it: a call to a floor above, or one never defined.
# Usage: tools/floorlink.sh BUILD_DIR FLOOR
set -uo pipefail
build=$1 floor=$2
log=$(cmake --build "$build" --target "floorlink_$floor" 2>&1)
status=$?
if [ $status -eq 0 ]; then
  echo "floor $floor: its whole archive links against the floors below it"
  exit 0
fi
echo "floor $floor: its whole archive does not link against the floors below it."
undefined=$(printf '%s\n' "$log" | grep -E 'undefined reference|in function' | sed -E 's|^.*/ld: ||' | awk '!seen[$0]++')
if [ -n "$undefined" ]; then
  echo "Undefined symbols (a call to a floor above, or one never defined), by object:"
  printf '%s\n' "$undefined"
fi
echo "--- the build's output ---"
printf '%s\n' "$log"
exit 1
