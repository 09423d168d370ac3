#!/usr/bin/env bash
# Prints the includes between the layers of src/ as a matrix (row: the layer
# that includes, column: the layer included, the number of #include lines) and
# fails when an include points up or sideways: every layer may include only
# the layers below it in the list below, so the includes can form no cycle.
# Usage: tools/layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}

# The floors from the ground up. A folder that is a layer of its own inside
# another layer's folder (the platform layers) is listed by its path; the
# entry point is the top.
layers=(core devices store targets screen format files prefix edit command macro mainloop session
        devices/terminal devices/shell macro/regina main)

cd "$src"
find . \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort |
  while IFS= read -r file; do
    { grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" || true; } |
      sed -E 's/.*"([^"]+)"/\1/' | while IFS= read -r included; do
        [ -f "$included" ] && printf '%s %s\n' "$file" "$included"
      done
  done |
  awk -v order="${layers[*]}" '
    function layerof(path,   best, i, name) {
      if (path == "session/main.cpp") return "main"
      best = ""
      for (i = 1; i <= count; ++i) {
        name = names[i]
        if (index(path, name "/") == 1 && length(name) > length(best)) best = name
      }
      return best
    }
    BEGIN {
      count = split(order, names, " ")
      for (i = 1; i <= count; ++i) rank[names[i]] = i
    }
    {
      from = layerof($1); to = layerof($2)
      if (from == "" || to == "") { printf "no layer for %s or %s\n", $1, $2; bad = 1; next }
      if (from == to) next
      matrix[from, to]++
      if (rank[to] >= rank[from]) {
        printf "upward include: %s (%s) includes %s (%s)\n", $1, from, $2, to
        bad = 1
      }
    }
    END {
      printf "%-16s", "includes ->"
      for (j = 1; j <= count; ++j) printf " %s", substr(names[j], 1, 5)
      printf "\n"
      for (i = 1; i <= count; ++i) {
        printf "%-16s", names[i]
        for (j = 1; j <= count; ++j) {
          cell = matrix[names[i], names[j]]
          printf " %5s", cell == "" ? "." : cell
        }
        printf "\n"
      }
      if (bad) { print "layers: includes must point down the floors"; exit 1 }
      print "layers: every include points down"
    }'
