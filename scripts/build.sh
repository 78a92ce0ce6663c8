#!/usr/bin/env bash
# Configures (once) and builds one build type into build/<dir>.
#   scripts/build.sh release      Release build with tests and benchmarks
#   scripts/build.sh sanitize     AddressSanitizer + UBSan build, tests only
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
jobs=${QA_JOBS:-$(nproc)}
case "$kind" in
  release)  dir="$here/build/release"
            opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQA_WERROR=ON) ;;
  sanitize) dir="$here/build/sanitize"
            opts=(-DCMAKE_BUILD_TYPE=Debug -DQA_SANITIZE=ON -DQA_BUILD_BENCH=OFF -DQA_WERROR=ON) ;;
  *) echo "build.sh: unknown build type '$kind' (release or sanitize)" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$here" -B "$dir" -G Ninja "${opts[@]}"
fi
cmake --build "$dir" -j "$jobs"
