#!/usr/bin/env bash
# Prints the includes between the floors of src/ as a matrix (row: the floor that includes,
# column: the floor included, the number of #include lines) and fails when an include does
# not point down: a floor may include only the floors below it as src/floors.txt lists them
# (the floors right below it and, through them, the ones below those). It fails too when the
# top-level folders of src/, read as a graph of who includes whom, hold a pair of folders
# that include each other or a cycle: a reader of the tree sees the floors in its folders.
# Usage: tools/layers.sh [SRC_DIR]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
floors=$src/floors.txt
[ -f "$floors" ] || { echo "layers: no $floors"; exit 1; }

cd "$src"
find . \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort |
  while IFS= read -r file; do
    { grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" || true; } |
      sed -E 's/.*"([^"]+)"/\1/' | while IFS= read -r included; do
        [ -f "$included" ] && printf '%s %s\n' "$file" "$included"
      done
  done |
  awk -v floorsfile="$floors" '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    # The floor of a file: the floor whose folder is the file itself, or else the one whose
    # folder holds it most closely.
    function floorof(path,   best, bestlength, i) {
      best = ""; bestlength = 0
      for (i = 1; i <= count; ++i) {
        if (path == folder[i]) return names[i]
        if (index(path, folder[i] "/") == 1 && length(folder[i]) > bestlength) {
          best = names[i]; bestlength = length(folder[i])
        }
      }
      return best
    }
    function topfolder(path) { sub(/\/.*/, "", path); return path }
    # Marks every floor below f (the closure of the lists of floors right below).
    function markbelow(top, f,   n, parts, k) {
      n = split(below[f], parts, " ")
      for (k = 1; k <= n; ++k) {
        if (!((top, parts[k]) in under)) { under[top, parts[k]] = 1; markbelow(top, parts[k]) }
      }
    }
    # Depth-first search of the folder graph; prints the first cycle it meets.
    function visit(f,   k, g) {
      state[f] = 1; stack[++depth] = f
      for (k = 1; k <= foldercount; ++k) {
        g = folders[k]
        if (!((f, g) in edge)) continue
        if (state[g] == 1) {
          line = ""
          for (i = depth; i >= 1 && stack[i] != g; --i) line = stack[i] " -> " line
          printf "folder cycle: %s -> %s%s\n", g, line, g
          cycles = 1
        } else if (state[g] == 0) visit(g)
      }
      state[f] = 2; --depth
    }
    BEGIN {
      while ((getline row < floorsfile) > 0) {
        if (row ~ /^[ \t]*(#|$)/) continue
        n = split(row, field, "|")
        if (n < 3) { printf "layers: cannot read the row of %s: %s\n", floorsfile, row; bad = 1; continue }
        name = trim(field[1])
        if (name in rank) { printf "layers: floor %s listed twice\n", name; bad = 1 }
        names[++count] = name; rank[name] = count
        folder[count] = trim(field[2])
        below[name] = trim(field[3]); if (below[name] == "-") below[name] = ""
        m = split(below[name], parts, " ")
        for (k = 1; k <= m; ++k)
          if (!(parts[k] in rank)) {
            printf "layers: floor %s stands on %s, which is not listed before it\n", name, parts[k]; bad = 1
          }
      }
      for (i = 1; i <= count; ++i) markbelow(names[i], names[i])
    }
    {
      from = floorof($1); to = floorof($2)
      if (from == "" || to == "") { printf "no floor for %s or %s\n", $1, $2; bad = 1; next }
      a = topfolder($1); b = topfolder($2)
      if (a != b) {
        if (!((a, b) in edge)) edgeline[a, b] = $1 " includes " $2
        edge[a, b] = 1
        if (!(a in seen)) { seen[a] = 1; folders[++foldercount] = a }
        if (!(b in seen)) { seen[b] = 1; folders[++foldercount] = b }
      }
      if (from == to) next
      matrix[from, to]++
      if (!((from, to) in under)) {
        printf "include not down the floors: %s (%s) includes %s (%s)\n", $1, from, $2, to
        bad = 1
      }
    }
    END {
      printf "%-10s", "includes"
      for (j = 1; j <= count; ++j) printf " %5s", substr(names[j], 1, 5)
      printf "\n"
      for (i = 1; i <= count; ++i) {
        printf "%-10s", names[i]
        for (j = 1; j <= count; ++j) {
          cell = matrix[names[i], names[j]]
          printf " %5s", cell == "" ? "." : cell
        }
        printf "\n"
      }
      for (i = 1; i <= foldercount; ++i)
        for (j = i + 1; j <= foldercount; ++j)
          if (((folders[i], folders[j]) in edge) && ((folders[j], folders[i]) in edge)) {
            printf "folders include each other: %s (%s) and %s (%s)\n", folders[i],
                   edgeline[folders[i], folders[j]], folders[j], edgeline[folders[j], folders[i]]
            cycles = 1
          }
      for (i = 1; i <= foldercount; ++i) if (state[folders[i]] == 0) visit(folders[i])
      if (cycles) { print "layers: the top-level folders of src/ must include each other one way, with no cycle"; bad = 1 }
      if (bad) { print "layers: includes must point down the floors"; exit 1 }
      print "layers: every include points down the floors, and the folders form no cycle"
    }'
