#!/usr/bin/env bash
# Configures (once) and builds one build type into build/<dir>.
#   scripts/build.sh release      Release build with tests and benchmarks
#   scripts/build.sh sanitize     AddressSanitizer + UBSan build, tests only
# Targets after the build type build only those (and what they need), e.g.
#   scripts/build.sh release quorvane-analyzer qa_support_databases
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
[ "$#" -gt 0 ] && shift
jobs=${QA_JOBS:-$(nproc)}
# ccache hits across clones in other folders: paths below the clone's root are
# hashed relative to it.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR=1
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
targets=()
for t in "$@"; do
  targets+=(--target "$t")
done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
