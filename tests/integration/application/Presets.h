#pragma once

// What main() needs of the generated manifest, without including it.

#include <loomcast/VulkanRenderGraph.h>

int presetCount();
// The graph of the preset at `preset` in the manifest's table, as the shipped reader rebuilds it.
VulkanRenderGraph presetGraph(int preset);
