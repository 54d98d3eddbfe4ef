// The structural rules every render graph must meet, shared by the generator, which checks each
// graph it compiles, and the application, which may check a graph it builds itself; and the
// names of the enumerations, which the generated header and the DOT pictures print.

#include <loomcast/VulkanRenderGraph.h>

#include <QSet>

#include <array>

namespace {

using Pass = VulkanRenderGraph::Pass;

bool isEarlierPass(std::int32_t index, qsizetype current) {
    return index >= 0 && index < current;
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

bool inputsAreReachable(const Pass& pass, qsizetype current) {
    for (const VulkanRenderGraph::ResourceRef& input : pass.sampledInputs) {
        if (input.index == VulkanRenderGraph::ResourceRef::SourceImage)
            continue;
        if (input.index == VulkanRenderGraph::ResourceRef::FeedbackImage) {
            if (!pass.isFeedbackReader)
                return false;
            continue;
        }
        if (!isEarlierPass(input.index, current))
            return false;
    }
    return true;
}

} // namespace

bool VulkanRenderGraph::isValid() const {
    const qsizetype passCount = passes.size();
    if (passCount == 0)
        return false;
    if (feedbackPassIndex < -1 || feedbackPassIndex >= passCount)
        return false;

    QSet<QString> paramIds;
    for (const Pass& pass : passes) {
        for (const PushConstantParam& param : pass.params)
            paramIds.insert(param.id);
    }

    int finalPassCount = 0;
    for (qsizetype i = 0; i < passCount; ++i) {
        const Pass& pass = passes[i];
        if (pass.scaleInputPassIndex != -1 && !isEarlierPass(pass.scaleInputPassIndex, i))
            return false;
        if (pass.isFeedbackReader && !pass.isFeedbackTarget)
            return false;
        if (pass.isFeedbackTarget && pass.isFinalPass)
            return false;
        if (pass.auxInput != ResourceRef::SourceImage && !isEarlierPass(pass.auxInput, i))
            return false;
        if (pass.fragmentSpirvResource.isEmpty() || pass.vertexSpirvResource.isEmpty())
            return false;
        if (pass.sampledInputs.size() > MaxSampledInputsPerPass)
            return false;
        if (pass.params.size() > MaxParamFloatsPerPass)
            return false;
        if (!slotsAreDistinct(pass))
            return false;
        if (pass.shareConstantBlack && (pass.constantBlackWhenZero.isEmpty() || pass.wrapMode != 1))
            return false;

        if (!pass.constantBlackWhenZero.isEmpty()) {
            if (!paramIds.contains(pass.constantBlackWhenZero))
                return false;
            if (pass.isFinalPass || pass.isFeedbackTarget || pass.isFeedbackReader || pass.mipmap ||
                pass.cacheByParameters)
                return false;
            // NaN compares unequal to both; -0.0 equals 0.0.
            if (!(pass.constantBlackAlpha == 0.0f || pass.constantBlackAlpha == 1.0f))
                return false;
        } else if (pass.cacheByParameters) {
            if (pass.isFinalPass || pass.isFeedbackTarget || pass.isFeedbackReader)
                return false;
            if (!pass.sampledInputs.isEmpty() || pass.scaleSource != ScaleSource::Absolute)
                return false;
            continue;
        } else if (pass.isFinalPass) {
            ++finalPassCount;
        }

        if (!inputsAreReachable(pass, i))
            return false;
    }

    if (feedbackPassIndex >= 0) {
        const Pass& feedbackPass = passes[feedbackPassIndex];
        if (!feedbackPass.isFeedbackTarget || feedbackPass.isFinalPass)
            return false;
    }
    if (finalPassCount != 1)
        return false;
    return passes.last().isFinalPass;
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
