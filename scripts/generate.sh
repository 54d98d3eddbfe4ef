#!/usr/bin/env bash
# Installs what is missing, builds loomcast, and generates the header of the reference
# shader tree examples/shaders into the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOMCAST_BUILD_TESTS=OFF
cmake --build "$build" --target loomcast

out="$build/RenderGraphManifest.h"
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders --out "$out"
echo "generated $out"
