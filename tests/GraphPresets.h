#pragma once

// Small compiled presets for the programs of the graph outputs (the DOT text, the graph
// directory): passes made by hand, without a catalog or a shader tree.

#include "EmittedPreset.h"

#include <loomcast/VulkanRenderGraph.h>

#include <QList>
#include <QString>

// A pass named `name` that samples `inputs`, RGBA16F at the source's size.
inline VulkanRenderGraph::Pass pass(const QString& name,
                                    QList<VulkanRenderGraph::ResourceRef> inputs) {
    VulkanRenderGraph::Pass p;
    p.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(name);
    p.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    p.debugName = name;
    p.format = VulkanRenderGraph::Format::RGBA16F;
    p.sampledInputs = inputs;
    return p;
}

inline VulkanRenderGraph::Pass finalPass(std::int32_t input) {
    VulkanRenderGraph::Pass p = pass(QStringLiteral("hdr-color-boost"), {{input}});
    p.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    p.isFinalPass = true;
    return p;
}

// "demo-one": one pass with one parameter, then the final pass; two preset parameters.
inline loomcast::EmittedPreset demoPreset() {
    loomcast::EmittedPreset preset;
    preset.name = QStringLiteral("demo-one");
    VulkanRenderGraph::Pass first = pass(QStringLiteral("demo"), {{-2}});
    first.params = {{QStringLiteral("gain"), 0}};
    preset.graph.passes = {first, finalPass(0)};
    preset.graph.presetQrcPath = QStringLiteral(":/shaders/demo-one.glslp");
    preset.presetParams = {{QStringLiteral("gain"), QStringLiteral("Gain")},
                           {QStringLiteral("bias"), QStringLiteral("Bias")}};
    return preset;
}

// The preset "p" whose pass 0 is `first`, followed by the final pass.
inline loomcast::EmittedPreset onePass(const VulkanRenderGraph::Pass& first) {
    loomcast::EmittedPreset preset;
    preset.name = QStringLiteral("p");
    preset.graph.passes = {first, finalPass(0)};
    return preset;
}
