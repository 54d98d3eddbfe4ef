#pragma once

#include "FirstPartyPresets.h"

#include <loomcast/VulkanRenderGraph.h>

namespace loomcast {

struct Run;

// Compiles one preset declaration against its component sources in the run's shaders directory
// into `graph`, which is reset first. On failure prints one diagnostic line and returns false.
bool compilePreset(Run& run, const FirstPartyPresetSource::PresetDecl& decl,
                   VulkanRenderGraph& graph);

} // namespace loomcast
