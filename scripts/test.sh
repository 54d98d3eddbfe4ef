#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the whole suite in a normal
# build and again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# every fuzzer. `scripts/test.sh --quick` runs the normal build's suite only.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
if [ "${1:-}" = "--quick" ]; then
    quick=true
fi

scripts/install-deps.sh clang libclang-rt-14-dev graphviz

echo "== tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test
ctest --test-dir build/test --output-on-failure

if $quick; then
    exit 0
fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOOMCAST_SANITIZE=ON
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure

if [ -x scripts/fuzz.sh ]; then
    echo "== fuzzers, a short run of each"
    scripts/fuzz.sh 15
fi
