#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first a release build,
# then a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure; ctest's own summary is the last thing printed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=${QA_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

bash "$here/scripts/build.sh" release
(cd "$here/build/release" && ctest --output-on-failure -j "$jobs" --timeout 600)

# intercept_tls_get_addr=0: the leak checker then does not track the thread
# storage of libraries loaded at run time (Qt's image plugins and libjpeg);
# its tracking misreads such blocks on this C library now and then and dies at
# exit ("Tracer caught signal 11") after a test has passed. Our own thread
# storage is in the programs themselves and is still scanned.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
bash "$here/scripts/build.sh" sanitize
cd "$here/build/sanitize" && ctest --output-on-failure -j "$jobs" --timeout 900
