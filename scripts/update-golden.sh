#!/usr/bin/env bash
# Regenerates tests/golden/RenderGraphManifest.h after an intended change of the catalog,
# the reference shader tree or the header format, and examples/catalog.toml, the printed
# built-in catalog. Review the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
cmake --preset test
cmake --build --preset test --target loomcast
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders \
    --out tests/golden/RenderGraphManifest.h > /dev/null
"$build/tools/loomcast/loomcast" --print-catalog examples/catalog.toml
git --no-pager diff --stat -- tests/golden/RenderGraphManifest.h examples/catalog.toml
