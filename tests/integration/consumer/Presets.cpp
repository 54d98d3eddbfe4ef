/*
 * Reduces a manifest entry to plain values from its last pass, so that main() needs no generated
 * header.
 */
#include "Presets.h"

#include "RenderGraphManifest.h"

#include <iterator>

using namespace RenderGraphManifestData;

static_assert(std::size(kPresets) == 13, "the manifest lists every built-in preset");

int presetCount() {
    return int(std::size(kPresets));
}

FinalPassInfo finalPassOf(int preset) {
    const PresetEntry& entry = kPresets[preset];
    // With a passCount of 3 this takes index 2.
    const PassEntry& last = entry.passes[entry.passCount - 1];
    return {entry.presetQrcPath, entry.passCount, last.fragmentSpirvResource,
            last.vertexSpirvResource, last.isFinalPass};
}
