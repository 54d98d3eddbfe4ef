// Uses the generated header as the application does: reads every PresetEntry back with the
// installed reader <loomcast/ManifestGraph.h>, checks the graph, and prints each preset's name
// and graph for comparison with what the generator compiled. Built as C++17 with -pedantic.

#include "GraphDump.h"
#include "RenderGraphManifest.h"

#include <loomcast/ManifestGraph.h>

#include <cstdio>

namespace {

static_assert(sizeof(RenderGraphManifestData::kPresets) /
                      sizeof(RenderGraphManifestData::kPresets[0]) ==
                  13,
              "the manifest lists every built-in preset");

} // namespace

int main() {
    int invalid = 0;
    for (const RenderGraphManifestData::PresetEntry& entry : RenderGraphManifestData::kPresets) {
        const VulkanRenderGraph graph = loomcast::renderGraphFromManifest(entry);
        if (!graph.isValid()) {
            std::fprintf(stderr, "invalid graph: %s\n", entry.presetQrcPath);
            ++invalid;
        }
        std::printf("%s\n%s\n", loomcast::presetNameFromManifest(entry).toUtf8().constData(),
                    describeGraph(graph).toUtf8().constData());
    }
    return invalid == 0 ? 0 : 1;
}
