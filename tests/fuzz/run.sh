#!/usr/bin/env bash
# Runs one fuzz target from its seed corpus.
#   bash tests/fuzz/run.sh FUZZER SEED_CORPUS
# Short mode (the default, what the test command runs): OSTREL_FUZZ_RUNS inputs (default
# 2000) with a fixed seed, so a run is repeatable. Long mode (OSTREL_FUZZ=long): for
# OSTREL_FUZZ_TIME seconds (default 600) with a random seed, the corpus it grows kept in
# fuzz-work/NAME beside the fuzzer. In both modes a crashing input is kept in
# fuzz-crashes/NAME beside the fuzzer; run the fuzzer on that file alone to see it again.
set -uo pipefail
fuzzer=$(readlink -f "$1")
seeds=$(readlink -f "$2")
name=$(basename "$fuzzer" _fuzz)
mode=${OSTREL_FUZZ:-short}
here=$(dirname "$fuzzer")

if [ "$mode" = long ]; then
  work=$here/fuzz-work/$name
  mkdir -p "$work/corpus"
  options=(-max_total_time="${OSTREL_FUZZ_TIME:-600}" -print_final_stats=1)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-fuzz-$name-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/corpus"
  options=(-seed=1 -runs="${OSTREL_FUZZ_RUNS:-2000}")
fi
# The targets that run commands give up root for nobody: their corner must be writable by all.
chmod 0777 "$work" "$work/corpus"
export OSTREL_FUZZ_WORK=$work
symbolizer=$(command -v llvm-symbolizer || ls /usr/lib/llvm-*/bin/llvm-symbolizer 2>/dev/null | head -1 || true)
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

"$fuzzer" "${options[@]}" -max_len=4096 -timeout=30 -rss_limit_mb=4096 -artifact_prefix="$work/" \
  -error_exitcode=1 "$work/corpus" "$seeds" >"$work/log" 2>&1
status=$?
if [ $status -eq 77 ]; then
  grep -m1 '^SKIP' "$work/log" || echo "SKIP: $name: no sandbox here"
  exit 77
fi
if [ $status -ne 0 ]; then
  tail -60 "$work/log"
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -e "$crash" ] || continue
    echo "input $crash:"
    od -A d -c "$crash" | head -20
    mkdir -p "$here/fuzz-crashes/$name" && cp "$crash" "$here/fuzz-crashes/$name/"
  done
  echo "FAIL: $name (exit $status)"
  exit 1
fi
runs=$(grep -o 'Done [0-9]* runs' "$work/log" | tail -1)
echo "PASS: $name: ${runs:-done} without a fault ($mode mode)"
