#pragma once

// Reads one preset of a generated render-graph manifest back into the VulkanRenderGraph that
// the generator compiled, and gives its name. Header-only and C++17, for the application that
// includes the manifest: a function template over the manifest's record types, so it works with the
// header of any build.

#include <loomcast/VulkanRenderGraph.h>

#include <QString>

#include <cstdint>
#include <string_view>
#include <utility>

namespace loomcast {

// The graph of `entry`, a PresetEntry of the generated header (namespace
// RenderGraphManifestData): equal, field for field, to the graph the generator compiled and
// wrote, and so valid. Arrays are read up to their counts only, so the placeholder {0} of an
// empty sampled-input array and the null pointer of an empty parameter array are never read.
// The fields the manifest does not carry (auxInput, auxFlag, auxValue) keep their defaults,
// which the generator never changes.
template <typename PresetEntry>
VulkanRenderGraph renderGraphFromManifest(const PresetEntry& entry) {
    VulkanRenderGraph graph;
    graph.presetQrcPath = QString::fromUtf8(entry.presetQrcPath);
    graph.feedbackPassIndex = entry.feedbackPassIndex;
    graph.finalRealPassRespondsToHdr = entry.finalRealPassRespondsToHdr;
    graph.passes.reserve(entry.passCount > 0 ? entry.passCount : 0);
    for (int i = 0; i < entry.passCount; ++i) {
        const auto& e = entry.passes[i];
        VulkanRenderGraph::Pass pass;
        pass.fragmentSpirvResource = QString::fromUtf8(e.fragmentSpirvResource);
        pass.vertexSpirvResource = QString::fromUtf8(e.vertexSpirvResource);
        pass.debugName = QString::fromUtf8(e.debugName);
        pass.format = static_cast<VulkanRenderGraph::Format>(e.format);
        pass.scaleSource = static_cast<VulkanRenderGraph::ScaleSource>(e.scaleSource);
        pass.scaleX = e.scaleX;
        pass.scaleY = e.scaleY;
        pass.absoluteWidth = e.absoluteWidth;
        pass.absoluteHeight = e.absoluteHeight;
        pass.scaleInputPassIndex = e.scaleInputPassIndex;
        pass.linearFilter = e.linearFilter;
        pass.mipmap = e.mipmap;
        pass.cacheByParameters = e.cacheByParameters;
        pass.constantBlackWhenZero = QString::fromUtf8(e.constantBlackWhenZero);
        pass.constantBlackAlpha = e.constantBlackAlpha;
        pass.shareConstantBlack = e.shareConstantBlack;
        pass.wrapMode = e.wrapMode;
        pass.isFeedbackTarget = e.isFeedbackTarget;
        pass.isFeedbackReader = e.isFeedbackReader;
        pass.isFinalPass = e.isFinalPass;
        for (int k = 0; k < e.sampledInputCount; ++k)
            pass.sampledInputs.append(
                VulkanRenderGraph::ResourceRef{static_cast<std::int32_t>(e.sampledInputs[k])});
        for (int k = 0; k < e.paramCount; ++k)
            pass.params.append(VulkanRenderGraph::PushConstantParam{
                QString::fromUtf8(e.params[k].id),
                static_cast<std::uint32_t>(e.params[k].floatOffset)});
        graph.passes.append(std::move(pass));
    }
    return graph;
}

// The name of the preset of `entry`, as the catalog gives it ("gba-lcd"): its presetQrcPath
// ":/shaders/<name>.<extension>" without ":/shaders/" and from the first "." on. A preset's
// name holds no ".", so whatever the extension holds, the name comes back whole.
template <typename PresetEntry>
QString presetNameFromManifest(const PresetEntry& entry) {
    constexpr std::string_view prefix(":/shaders/");
    std::string_view path(entry.presetQrcPath);
    if (path.substr(0, prefix.size()) == prefix)
        path.remove_prefix(prefix.size());
    path = path.substr(0, path.find('.'));
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

} // namespace loomcast
