#!/usr/bin/env bash
# Builds Ostrel (release) and starts it on the named file, or on the bundled sample.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/deps.sh" build
# Warnings never stop a user's build.
"$here/tools/buildeditor.sh" "$here/build" -DOSTREL_WERROR=OFF
if [ $# -eq 0 ]; then
  exec "$here/build/ostrel" "$here/sample/sample.txt"
fi
exec "$here/build/ostrel" "$@"
