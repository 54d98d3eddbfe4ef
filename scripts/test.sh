#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the whole suite in a normal
# build and again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# every fuzzer, then the suite with GCC and with clang in a Debian 13 root (scripts/debian13.sh).
# `scripts/test.sh --quick` runs the normal build's suite only. The builds are the presets
# "test" and "sanitize" of CMakePresets.json (and "test" and "test-clang" in the Debian 13
# root), with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
if [ $# -eq 1 ] && [ "$1" = "--quick" ]; then
    quick=true
elif [ $# -ne 0 ]; then
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
fi

# Graphviz for the dot checks; make for the package tests with Unix Makefiles, which are
# left out where it is missing (cmake only recommends it); python3-jsonschema for the check of
# the catalog's schema.
scripts/install-deps.sh graphviz make python3-jsonschema

# Taplo's command line for the second check of the schema, from the npm registry into
# build/taplo, when npm is there and it installs within two minutes; the check is skipped
# without it. The version and its sha512 are pinned in tests/schema/package-lock.json, which
# npm ci verifies, and no install script is run.
if command -v npm > /dev/null && { [ ! -x build/taplo/node_modules/.bin/taplo ] ||
    ! cmp -s tests/schema/package-lock.json build/taplo/package-lock.json; }; then
    mkdir -p build/taplo
    cp tests/schema/package.json tests/schema/package-lock.json build/taplo/
    timeout 120 npm ci --prefix build/taplo --ignore-scripts --no-audit --no-fund --silent \
        > /dev/null 2>&1 || echo "taplo not installed: its check is skipped"
fi

jobs=$(nproc)
if ((jobs > 4)); then
    jobs=4
fi

echo "== tests"
cmake --preset test
cmake --build --preset test --parallel "$jobs"
ctest --preset test

if $quick; then
    exit 0
fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize --parallel "$jobs"
ctest --preset sanitize

# The fuzz stage is part of every full run; fuzz.sh installs clang for it.
echo "== fuzzers, a short run of each"
scripts/fuzz.sh 15

# The newest stable toolchain (Qt 6.8, CMake 3.31, GCC 14, clang 19) on every full run; the
# stage needs root, as install-deps.sh does.
echo "== the suite in a Debian 13 root, with GCC and with clang"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo scripts/debian13.sh
