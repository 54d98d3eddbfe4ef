/*
 * Keeps the generated manifest inside this source file and serves main() a preset count and graphs
 * rebuilt by index.
 */
#include "Presets.h"

#include "RenderGraphManifest.h"

#include <loomcast/ManifestGraph.h>

#include <iterator>

using namespace RenderGraphManifestData;

static_assert(std::size(kPresets) == 13, "the manifest lists every built-in preset");

int presetCount() {
    return int(std::size(kPresets));
}

VulkanRenderGraph presetGraph(int preset) {
    return loomcast::renderGraphFromManifest(kPresets[preset]);
}
