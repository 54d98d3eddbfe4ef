#include "PresetCompiler.h"

#include "Diagnostics.h"
#include "ShaderSources.h"
#include "TextFile.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace loomcast {

using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;

namespace {

// Never packed from a "//! param" directive: the application supplies it itself.
constexpr QLatin1StringView kExcludedParameterId("mask_hdr_ready");

// Shader names with this prefix render into 32-bit float targets.
constexpr QLatin1StringView kFloatTargetPrefix("crt-abl");

QString vertexShaderResource() {
    return QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
}

VulkanRenderGraph::ScaleSource scaleSourceOf(std::int32_t code) {
    switch (code) {
    case 1:
        return VulkanRenderGraph::ScaleSource::Viewport;
    case 2:
        return VulkanRenderGraph::ScaleSource::Absolute;
    default:
        return VulkanRenderGraph::ScaleSource::Source;
    }
}

// Every parameter id that some pass of the preset declares metadata for.
QSet<QString> declaredParameterIdsOf(const PresetDecl& decl) {
    QSet<QString> ids;
    for (int p = 0; p < decl.passCount; ++p) {
        const PassDecl& pass = decl.passes[p];
        for (int k = 0; k < pass.paramCount; ++k)
            ids.insert(fromDecl(pass.params[k].id));
    }
    return ids;
}

// The pass's parameter ids, before packing: its "//! param" directives less the excluded
// id, or, for a pass without a Slang source, its own declared ids. Sorted by code units.
QStringList parameterIdsOf(const PassDecl& pass, const QString* slangPath) {
    QStringList ids;
    if (slangPath) {
        ids = declaredParameterIds(*slangPath);
        ids.removeAll(kExcludedParameterId);
    } else {
        for (int k = 0; k < pass.paramCount; ++k) {
            const QString id = fromDecl(pass.params[k].id);
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

Pass finalPass(std::int32_t lastDeclaredPass) {
    Pass pass;
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/hdr-color-boost.frag.spv");
    pass.vertexSpirvResource = vertexShaderResource();
    pass.debugName = QStringLiteral("hdr-color-boost");
    pass.format = VulkanRenderGraph::Format::RGBA16F;
    pass.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    pass.isFinalPass = true;
    pass.sampledInputs.append(ResourceRef{lastDeclaredPass});
    return pass;
}

} // namespace

bool compilePreset(const QString& shadersDir, const PresetDecl& decl, VulkanRenderGraph& graph) {
    graph = VulkanRenderGraph();
    graph.presetQrcPath =
        QStringLiteral(":/shaders/%1.%2").arg(fromDecl(decl.name), fromDecl(decl.extension));
    const std::int32_t declaredFeedback =
        decl.feedbackPassIndex >= 0 && decl.feedbackPassIndex < decl.passCount
            ? decl.feedbackPassIndex
            : -1;
    graph.feedbackPassIndex = declaredFeedback;

    const char* presetName = declText(decl.name);
    const QSet<QString> describedIds = declaredParameterIdsOf(decl);
    QMap<QString, std::int32_t> aliases;

    for (std::int32_t i = 0; i < decl.passCount; ++i) {
        const PassDecl& d = decl.passes[i];
        const QString shader = fromDecl(d.shader);
        const char* shaderText = declText(d.shader);

        Pass pass;
        pass.fragmentSpirvResource =
            QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(shader);
        pass.vertexSpirvResource = vertexShaderResource();
        pass.debugName = shader;
        pass.format = shader.startsWith(kFloatTargetPrefix) ? VulkanRenderGraph::Format::RGBA32F
                                                            : VulkanRenderGraph::Format::RGBA16F;
        pass.scaleSource = scaleSourceOf(d.scaleSource);
        pass.scaleX = d.scaleX;
        pass.scaleY = d.scaleY;
        pass.absoluteWidth = d.absoluteWidth;
        pass.absoluteHeight = d.absoluteHeight;

        const QString extentAlias = QString::fromLatin1(d.extentAlias);
        if (!extentAlias.isEmpty()) {
            const auto found = aliases.constFind(extentAlias);
            if (found == aliases.constEnd()) {
                reportError("unresolved extent alias %s", d.extentAlias);
                return false;
            }
            pass.scaleInputPassIndex = found.value();
        }

        pass.linearFilter = d.linearFilter;
        pass.mipmap = d.mipmap;
        pass.cacheByParameters = d.cacheByParameters;
        pass.constantBlackWhenZero = fromDecl(d.constantBlackWhenZero);
        pass.constantBlackAlpha = d.constantBlackAlpha;
        pass.shareConstantBlack = d.shareConstantBlack;
        pass.wrapMode = d.wrapMode;

        if (d.feedback || i == declaredFeedback) {
            pass.isFeedbackTarget = true;
            pass.isFeedbackReader = true;
            if (graph.feedbackPassIndex < 0)
                graph.feedbackPassIndex = i;
        }

        if (!pass.cacheByParameters)
            pass.sampledInputs.append(ResourceRef{i == 0 ? ResourceRef::SourceImage : i - 1});
        if (pass.isFeedbackReader)
            pass.sampledInputs.append(ResourceRef{ResourceRef::FeedbackImage});

        const QString slangPath = slangComponentPath(shadersDir, shader);
        const bool hasSlangSource = pathExists(slangPath);
        if (!hasSlangSource &&
            !pathExists(joinShadersPath(shadersDir,
                                        QStringLiteral("vulkan/components/%1.frag").arg(shader)))) {
            reportError("preset '%s' pass %d ('%s') has no shaders/vulkan/components source",
                        presetName, i, shaderText);
            return false;
        }

        if (hasSlangSource) {
            for (const QString& alias : declaredAliasInputs(slangPath)) {
                const auto found = aliases.constFind(alias);
                if (found == aliases.constEnd()) {
                    reportError("preset '%s' pass %d ('%s') declares //! input %s but no earlier "
                                "pass carries that alias (%s)",
                                presetName, i, shaderText, local8(alias).constData(),
                                local8(slangPath).constData());
                    return false;
                }
                const ResourceRef input{found.value()};
                if (!pass.sampledInputs.contains(input))
                    pass.sampledInputs.append(input);
            }
        }
        if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass) {
            reportError("preset '%s' pass %d ('%s') exceeds MaxSampledInputsPerPass", presetName, i,
                        shaderText);
            return false;
        }

        const QStringList ids = parameterIdsOf(d, hasSlangSource ? &slangPath : nullptr);
        if (i == decl.passCount - 1)
            graph.finalRealPassRespondsToHdr =
                hasSlangSource && sourceReadsHdrOutputActive(slangPath);

        for (const QString& id : ids) {
            if (!describedIds.contains(id)) {
                reportError("%s pass %d declares parameter '%s' without metadata", presetName, i,
                            local8(id).constData());
                return false;
            }
            pass.params.append({id, static_cast<std::uint32_t>(pass.params.size())});
        }
        if (pass.params.size() > VulkanRenderGraph::MaxParamFloatsPerPass) {
            reportError("preset '%s' pass %d ('%s') exceeds MaxParamFloatsPerPass", presetName, i,
                        shaderText);
            return false;
        }

        if (hasSlangSource) {
            // The slot set has no order: report the smallest slot out of range, so that the
            // message is the same on every run.
            const QSet<int> readSlots = usedParamSlotIndices(slangPath);
            const qsizetype packed = pass.params.size();
            int outOfRange = -1;
            for (int slot : readSlots) {
                if (slot >= packed && (outOfRange < 0 || slot < outOfRange))
                    outOfRange = slot;
            }
            if (outOfRange >= 0) {
                reportError("preset '%s' pass %d: code reads pc.params[%d] but its own //! param "
                            "directives only declare %d slot(s) (%s)",
                            presetName, i, outOfRange, int(packed), local8(slangPath).constData());
                return false;
            }
        }

        if (!QLatin1StringView(d.alias).isEmpty())
            aliases.insert(QString::fromLatin1(d.alias), i);
        graph.passes.append(std::move(pass));
    }

    graph.passes.append(finalPass(decl.passCount - 1));
    if (!graph.isValid()) {
        reportError("preset '%s' produced an invalid VulkanRenderGraph", presetName);
        return false;
    }
    return true;
}

} // namespace loomcast
