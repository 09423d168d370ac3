#!/usr/bin/env bash
# Installs the Debian packages that Ostrel needs and that are missing.
# Usage: tools/deps.sh build|test
set -euo pipefail
need=(g++ cmake make libncurses-dev libregina3-dev regina-rexx libgtest-dev libbenchmark-dev libssl-dev libxxhash-dev)
if [ "${1:-build}" = test ]; then
  # clang with its runtime libraries builds the fuzz targets (libFuzzer, the sanitizers);
  # llvm gives their reports line numbers; groff and man-db check the man page; python3
  # picks and checks the real files that tests/e2e/realfiles.sh edits.
  need+=(tmux attr acl util-linux groff-base man-db clang libclang-rt-dev llvm python3)
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
