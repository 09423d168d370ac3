#!/usr/bin/env bash
# Writes the floor table of doc/architecture.md from src/floors.txt (between its two marker
# lines), or with --check fails, showing the difference, when the committed table is not the
# one the list makes.
# Usage: tools/floortable.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
floors=$root/src/floors.txt
doc=$root/doc/architecture.md
begin='<!-- The floor table: made from src/floors.txt by tools/floortable.sh, not by hand. -->'
end='<!-- The end of the floor table. -->'

table() {
  echo '| floor | folder | stands on | holds |'
  echo '|---|---|---|---|'
  awk -F'|' '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    /^[ \t]*(#|$)/ { next }
    {
      below = trim($3); gsub(/ +/, ", ", below); if (below == "-") below = ""
      printf "| %s | `src/%s` | %s | %s |\n", trim($1), trim($2), below, trim($4)
    }' "$floors"
}

grep -qxF "$begin" "$doc" && grep -qxF "$end" "$doc" ||
  { echo "floortable: $doc has no floor table markers"; exit 1; }
made=$(mktemp)
trap 'rm -f "$made"' EXIT
awk -v begin="$begin" -v end="$end" -v tablefile=<(table) '
  $0 == begin { print; while ((getline row < tablefile) > 0) print row; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }' "$doc" >"$made"

if [ "${1:-}" = --check ]; then
  if ! diff -u "$doc" "$made"; then
    echo "floortable: the floor table in doc/architecture.md is not the one src/floors.txt makes; run tools/floortable.sh"
    exit 1
  fi
  echo "floortable: the floor table is current"
else
  cp "$made" "$doc"
fi
