#!/usr/bin/env bash
# Installs what is missing (Graphviz among it), builds loomcast, writes the render graphs of
# the reference shader tree examples/shaders as DOT with --graph, and draws the presets named
# on the command line (gba-lcd and crt-consumer by default) as docs/graph-<preset>.svg.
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

graph="$build/RenderGraphs.dot"
"$build/tools/loomcast/loomcast" --shaders-dir examples/shaders \
    --out "$build/RenderGraphManifest.h" --graph "$graph" >/dev/null

# One preset's cluster, with the file's head and closing brace around it: each cluster opens
# with the line `  subgraph "cluster_<name>" {` and closes with `  }`.
for preset in "${presets[@]}"; do
    out="docs/graph-$preset.svg"
    awk -v open="  subgraph \"cluster_$preset\" {" '
        /^  subgraph / { head_done = 1 }
        !head_done { print; next }
        $0 == open { inside = 1 }
        inside { print }
        inside && $0 == "  }" { inside = 0; found = 1 }
        END { print "}"; if (!found) exit 1 }
    ' "$graph" >"$build/graph-$preset.dot" || {
        echo "no preset '$preset' in $graph" >&2
        exit 1
    }
    dot -Tsvg "$build/graph-$preset.dot" -o "$out"
    echo "drew $out"
done
