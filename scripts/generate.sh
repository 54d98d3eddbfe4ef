#!/usr/bin/env bash
# Installs what is missing, builds loomcast, and generates the header of the reference
# shader tree examples/shaders into the build tree (the preset "release").
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake --preset release
cmake --build --preset release

out="$build/RenderGraphManifest.h"
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders --out "$out"
echo "generated $out"
