// The structural rules every render graph must meet, shared by the generator, which checks each
// graph it compiles, and the application, which may check a graph it builds itself; and the
// names of the enumerations, which the generated header and the DOT pictures print.

#include <loomcast/VulkanRenderGraph.h>

#include <QSet>

#include <algorithm>
#include <array>

namespace {

using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;

bool isEarlierPass(std::int32_t index, qsizetype current) {
    return index >= 0 && index < current;
}

// Graph rules, before any pass.

bool hasPasses(const VulkanRenderGraph& graph) {
    return !graph.passes.isEmpty();
}

bool feedbackIndexInRange(const VulkanRenderGraph& graph) {
    return graph.feedbackPassIndex >= -1 && graph.feedbackPassIndex < graph.passes.size();
}

// Every parameter id of every pass: a constant-black pass may name an id of any pass.
QSet<QString> parameterIds(const VulkanRenderGraph& graph) {
    QSet<QString> ids;
    for (const Pass& pass : graph.passes) {
        for (const VulkanRenderGraph::PushConstantParam& param : pass.params)
            ids.insert(param.id);
    }
    return ids;
}

// Rules of one pass, the pass at index `current`.

bool sizeReferencePointsBack(const Pass& pass, qsizetype current) {
    return pass.scaleInputPassIndex == -1 || isEarlierPass(pass.scaleInputPassIndex, current);
}

bool feedbackReaderIsTarget(const Pass& pass) {
    return !pass.isFeedbackReader || pass.isFeedbackTarget;
}

bool feedbackTargetIsNotFinal(const Pass& pass) {
    return !(pass.isFeedbackTarget && pass.isFinalPass);
}

bool auxInputPointsBack(const Pass& pass, qsizetype current) {
    return pass.auxInput == ResourceRef::SourceImage || isEarlierPass(pass.auxInput, current);
}

bool hasShaderResources(const Pass& pass) {
    return !pass.fragmentSpirvResource.isEmpty() && !pass.vertexSpirvResource.isEmpty();
}

bool withinLimits(const Pass& pass) {
    return pass.sampledInputs.size() <= VulkanRenderGraph::MaxSampledInputsPerPass &&
           pass.params.size() <= VulkanRenderGraph::MaxParamFloatsPerPass;
}

bool slotsAreDistinct(const Pass& pass) {
    std::array<bool, VulkanRenderGraph::MaxParamFloatsPerPass> taken{};
    for (const VulkanRenderGraph::PushConstantParam& param : pass.params) {
        if (param.floatOffset >= taken.size() || taken[param.floatOffset])
            return false;
        taken[param.floatOffset] = true;
    }
    return true;
}

bool sharedConstantBlackIsComplete(const Pass& pass) {
    return !pass.shareConstantBlack ||
           (!pass.constantBlackWhenZero.isEmpty() && pass.wrapMode == 1);
}

// A constant-black pass names a parameter of the graph and is nothing else special; its alpha is
// 0 or 1 (NaN compares unequal to both; -0.0 equals 0.0).
bool constantBlackIsPlain(const Pass& pass, const QSet<QString>& paramIds) {
    return paramIds.contains(pass.constantBlackWhenZero) && !pass.isFinalPass &&
           !pass.isFeedbackTarget && !pass.isFeedbackReader && !pass.mipmap &&
           !pass.cacheByParameters &&
           (pass.constantBlackAlpha == 0.0f || pass.constantBlackAlpha == 1.0f);
}

// A cached pass samples nothing, has an absolute size and is nothing else special.
bool cachedPassIsPlain(const Pass& pass) {
    return !pass.isFinalPass && !pass.isFeedbackTarget && !pass.isFeedbackReader &&
           pass.sampledInputs.isEmpty() &&
           pass.scaleSource == VulkanRenderGraph::ScaleSource::Absolute;
}

// The rules of the pass's kind: constant black first, then cached; an ordinary pass has none.
bool kindIsConsistent(const Pass& pass, const QSet<QString>& paramIds) {
    if (!pass.constantBlackWhenZero.isEmpty())
        return constantBlackIsPlain(pass, paramIds);
    if (pass.cacheByParameters)
        return cachedPassIsPlain(pass);
    return true;
}

bool inputsAreReachable(const Pass& pass, qsizetype current) {
    for (const ResourceRef& input : pass.sampledInputs) {
        if (input.index == ResourceRef::SourceImage)
            continue;
        if (input.index == ResourceRef::FeedbackImage) {
            if (!pass.isFeedbackReader)
                return false;
            continue;
        }
        if (!isEarlierPass(input.index, current))
            return false;
    }
    return true;
}

bool passIsValid(const Pass& pass, qsizetype current, const QSet<QString>& paramIds) {
    return sizeReferencePointsBack(pass, current) && feedbackReaderIsTarget(pass) &&
           feedbackTargetIsNotFinal(pass) && auxInputPointsBack(pass, current) &&
           hasShaderResources(pass) && withinLimits(pass) && slotsAreDistinct(pass) &&
           sharedConstantBlackIsComplete(pass) && kindIsConsistent(pass, paramIds) &&
           inputsAreReachable(pass, current);
}

// Closing rules, after the last pass.

bool feedbackPassIsTarget(const VulkanRenderGraph& graph) {
    if (graph.feedbackPassIndex < 0)
        return true;
    const Pass& feedbackPass = graph.passes[graph.feedbackPassIndex];
    return feedbackPass.isFeedbackTarget && !feedbackPass.isFinalPass;
}

// Constant-black and cached passes cannot be final, so every final pass is counted here.
bool endsInOneFinalPass(const VulkanRenderGraph& graph) {
    const auto finalPasses = std::count_if(graph.passes.cbegin(), graph.passes.cend(),
                                           [](const Pass& pass) { return pass.isFinalPass; });
    return finalPasses == 1 && graph.passes.last().isFinalPass;
}

} // namespace

bool VulkanRenderGraph::isValid() const {
    if (!hasPasses(*this) || !feedbackIndexInRange(*this))
        return false;
    const QSet<QString> paramIds = parameterIds(*this);
    for (qsizetype i = 0; i < passes.size(); ++i) {
        if (!passIsValid(passes[i], i, paramIds))
            return false;
    }
    return feedbackPassIsTarget(*this) && endsInOneFinalPass(*this);
}

namespace loomcast {

const char* formatName(VulkanRenderGraph::Format format) {
    switch (format) {
    case VulkanRenderGraph::Format::RGBA16F:
        return "RGBA16F";
    case VulkanRenderGraph::Format::RGBA8:
        return "RGBA8";
    case VulkanRenderGraph::Format::RGBA32F:
        return "RGBA32F";
    case VulkanRenderGraph::Format::R11G11B10F:
        break;
    }
    return "R11G11B10F";
}

const char* scaleSourceName(VulkanRenderGraph::ScaleSource source) {
    switch (source) {
    case VulkanRenderGraph::ScaleSource::Viewport:
        return "Viewport";
    case VulkanRenderGraph::ScaleSource::Absolute:
        return "Absolute";
    case VulkanRenderGraph::ScaleSource::Source:
        break;
    }
    return "Source";
}

} // namespace loomcast
