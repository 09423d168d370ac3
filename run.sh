#!/usr/bin/env bash
# Builds Ostrel (release) and starts it on the named file, or on the bundled sample.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/deps.sh" build
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$here/build" --target ostrel -j"$(nproc)"
if [ $# -eq 0 ]; then
  exec "$here/build/ostrel" "$here/sample/sample.txt"
fi
exec "$here/build/ostrel" "$@"
