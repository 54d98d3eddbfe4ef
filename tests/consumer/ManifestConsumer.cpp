// Uses the generated header as the application does: rebuilds a VulkanRenderGraph from
// every PresetEntry with the shared unit, checks it, and prints each graph for comparison
// with what the generator compiled. Built as C++17 with -pedantic.

#include "GraphDump.h"
#include "RenderGraphManifest.h"
#include "VulkanRenderGraph.h"

#include <cstdio>

namespace {

// Adding or removing a preset in the manifest stops the build here until the count is changed with
// it.
static_assert(sizeof(RenderGraphManifestData::kPresets) /
                      sizeof(RenderGraphManifestData::kPresets[0]) ==
                  13,
              "the manifest lists every built-in preset");

// Copies an entry field by field into strings and lists that the graph owns. A field left out here
// would keep the default of a new graph or pass, and the dump would differ wherever the entry
// holds another value.
VulkanRenderGraph rebuild(const RenderGraphManifestData::PresetEntry& entry) {
    VulkanRenderGraph graph;
    graph.presetQrcPath = QString::fromUtf8(entry.presetQrcPath);
    graph.feedbackPassIndex = entry.feedbackPassIndex;
    graph.finalRealPassRespondsToHdr = entry.finalRealPassRespondsToHdr;
    for (int i = 0; i < entry.passCount; ++i) {
        const RenderGraphManifestData::PassEntry& e = entry.passes[i];
        VulkanRenderGraph::Pass pass;
        pass.fragmentSpirvResource = QString::fromUtf8(e.fragmentSpirvResource);
        pass.vertexSpirvResource = QString::fromUtf8(e.vertexSpirvResource);
        pass.debugName = QString::fromUtf8(e.debugName);
        // The cast checks no range, so the stored value has to match the enumerator's number in
        // VulkanRenderGraph; the same holds for scaleSource.
        pass.format = VulkanRenderGraph::Format(e.format);
        pass.scaleSource = VulkanRenderGraph::ScaleSource(e.scaleSource);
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
        // The count bounds the reading of sampledInputs, and zero leaves the list empty.
        for (int k = 0; k < e.sampledInputCount; ++k)
            pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{e.sampledInputs[k]});
        for (int k = 0; k < e.paramCount; ++k)
            pass.params.append(VulkanRenderGraph::PushConstantParam{
                QString::fromUtf8(e.params[k].id), e.params[k].floatOffset});
        graph.passes.append(pass);
    }
    return graph;
}

} // namespace

int main() {
    int invalid = 0;
    for (const RenderGraphManifestData::PresetEntry& entry : RenderGraphManifestData::kPresets) {
        const VulkanRenderGraph graph = rebuild(entry);
        // An invalid graph is reported on stderr but still printed below, so stdout holds a dump
        // for each entry, in table order.
        if (!graph.isValid()) {
            std::fprintf(stderr, "invalid graph: %s\n", entry.presetQrcPath);
            ++invalid;
        }
        std::printf("%s\n", describeGraph(graph).toUtf8().constData());
    }
    // The count is folded to 0 or 1 because a POSIX parent usually sees only the low eight bits of
    // an exit status: 256 invalid graphs would otherwise read as success.
    return invalid == 0 ? 0 : 1;
}
