#!/usr/bin/env bash
# Builds Ostrel and runs every test, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets (clang and libFuzzer) for a short
# fixed number of runs each. Warnings are errors in every build made here,
# and the optimised build that ./run.sh makes is built too, so that a warning
# only that build shows is caught before it reaches a user.
# Exits non-zero on any failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/deps.sh" test || exit 1
jobs=$(nproc)
status=0
run_suite() {
  local dir=$1 target=$2; shift 2
  cmake -S "$here" -B "$dir" -DOSTREL_WERROR=ON "$@" >/dev/null || return 1
  cmake --build "$dir" -j"$jobs" ${target:+--target "$target"} || return 1
  (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600)
}
echo "== layers =="
"$here/tools/layers.sh" | tail -1 || status=1
echo "== the ./run.sh build =="
"$here/tools/buildeditor.sh" "$here/build-release" -DOSTREL_WERROR=ON || status=1
echo "== plain build =="
run_suite "$here/build" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
echo "== sanitizer build =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$here/build-sanitize" "" -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BENCH=OFF || status=1
echo "== fuzz targets (clang, libFuzzer, short runs) =="
run_suite "$here/build-fuzz" fuzztargets -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF || status=1
exit $status
