#pragma once

#include "FirstPartyPresets.h"

#include <loomcast/VulkanRenderGraph.h>

#include <QString>

namespace loomcast {

// Compiles one preset declaration against its component sources into `graph`, which is
// reset first. On failure prints one diagnostic line and returns false.
bool compilePreset(const QString& shadersDir, const FirstPartyPresetSource::PresetDecl& decl,
                   VulkanRenderGraph& graph);

} // namespace loomcast
