#!/usr/bin/env bash
# Installs what is missing (Graphviz among it), builds loomcast, writes one render graph per
# preset of the reference shader tree examples/shaders as DOT with --graph-dir, and draws the
# presets named on the command line (gba-lcd and crt-consumer by default) as
# docs/graph-<preset>.svg.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh graphviz

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
    presets=(gba-lcd crt-consumer)
fi

build=build/release
cmake --preset release
cmake --build --preset release

graphs="$build/graphs"
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders \
    --out "$build/RenderGraphManifest.h" --graph-dir "$graphs" >/dev/null

# The index names each preset's DOT file in the line that opens its figure.
for preset in "${presets[@]}"; do
    dot_file=$(sed -n "s/^<figure id=\"[^\"]*\" data-dot=\"\([^\"]*\)\".*/\1/p" "$graphs/index.html" |
        grep -Fx -- "$preset.dot" || true)
    if [ -z "$dot_file" ]; then
        echo "no preset '$preset' in $graphs/index.html" >&2
        exit 1
    fi
    out="docs/graph-$preset.svg"
    dot -Tsvg "$graphs/$dot_file" -o "$out"
    echo "drew $out"
done
