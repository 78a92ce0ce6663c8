#!/usr/bin/env bash
# Installs what is missing, builds the program with the databases it installs
# (blank template, help, sample properties in build/release/share/) and starts
# it. The tests and benchmarks are built by scripts/build.sh release.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" release quorvane-analyzer qa_support_databases
exec "$here/build/release/quorvane-analyzer" "$@"
