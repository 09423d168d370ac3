#!/usr/bin/env bash
# Configures and builds the editor as ./run.sh does (an optimised build
# without tests or benchmarks) into the folder given, with any further CMake
# options after it. The test command builds the same configuration with
# warnings as errors, so that what a user builds is what is tested.
# Usage: tools/buildeditor.sh BUILD_DIR [CMAKE_OPTION...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF "$@" >/dev/null
cmake --build "$dir" --target ostrel -j"$(nproc)"
