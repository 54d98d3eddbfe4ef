#!/usr/bin/env bash
# Regenerates tests/golden/RenderGraphManifest.h after an intended change of the catalog,
# the reference shader tree or the header format, examples/catalog.toml, the printed
# built-in catalog, and tests/golden/catalog.schema.json, the catalog's schema. Review the diff
# before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
cmake --preset test
cmake --build --preset test --target loomcast
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders \
    --out tests/golden/RenderGraphManifest.h > /dev/null
"$build/tools/loomcast/loomcast" --print-catalog examples/catalog.toml
"$build/tools/loomcast/loomcast" --print-catalog-schema tests/golden/catalog.schema.json
git --no-pager diff --stat -- tests/golden/RenderGraphManifest.h examples/catalog.toml \
    tests/golden/catalog.schema.json
