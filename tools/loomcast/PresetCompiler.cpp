// Preset compilation: turns one preset declaration into a render graph, pass by pass, checks
// every pass against its component source and appends the final HDR colour boost pass.

#include "PresetCompiler.h"

#include "Catalog.h"
#include "CatalogFields.h"
#include "Diagnostics.h"
#include "InputRun.h"
#include "NearMiss.h"
#include "Run.h"
#include "ShaderSources.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace loomcast {

using FirstPartyPresetSource::ParamDecl;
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

// Every parameter id that some pass of the preset declares a ParamDecl for, as against the
// ids of a source's "//! param" directives.
QSet<QString> idsWithMetadata(Run& run, const PresetDecl& decl) {
    QSet<QString> ids;
    FirstPartyPresetSource::forEachParamDecl(
        decl, [&](const ParamDecl& param) { ids.insert(run.texts.of(param.id)); });
    return ids;
}

// What one call works on: the run (where the preset's sources lie, how to report), the preset's
// declaration and name, the ids it has metadata for, and the aliases of the passes compiled so
// far.
struct PresetContext {
    Run& run;
    const PresetDecl& decl;
    const char* presetName;
    QSet<QString> describedIds;
    QMap<QString, std::int32_t> aliases;
};

// Strict, in the gnu form: the end of a line about a name that refers to nothing, naming the
// near miss among `candidates` ("; did you mean 'X'?"), when there is one. Empty otherwise, so
// that the line stays as it is.
QByteArray strictDidYouMean(const PresetContext& preset, const QString& name,
                            const QStringList& candidates) {
    const DiagnosticSettings& settings = preset.run.diagnostics.settings();
    if (!settings.strict || settings.format != ErrorFormat::Gnu)
        return {};
    return didYouMean(name, candidates);
}

// The aliases that the passes compiled so far carry, in pass order.
QStringList earlierAliases(const PresetContext& preset) {
    QList<std::pair<std::int32_t, QString>> byPass;
    for (auto it = preset.aliases.cbegin(); it != preset.aliases.cend(); ++it)
        byPass.append({it.value(), it.key()});
    std::sort(byPass.begin(), byPass.end());
    QStringList aliases;
    for (const auto& [pass, alias] : byPass)
        aliases.append(alias);
    return aliases;
}

// The preset's parameter ids, in the order of their first declarations.
QStringList describedIdsInOrder(const PresetDecl& decl) {
    QStringList ids;
    FirstPartyPresetSource::forEachParamDecl(decl, [&ids](const ParamDecl& param) {
        const QString id = fromDecl(param.id);
        if (!ids.contains(id))
            ids.append(id);
    });
    return ids;
}

// One declared pass and what is known of it while it compiles.
struct PassContext {
    std::int32_t index;
    const PassDecl& decl;
    QString shader;
    const char* shaderText;
    QString slangPath;
    bool hasSlangSource = false;
    ComponentFacts facts; // what the Slang source holds, when the pass has one
};

// The fields that come from the declaration alone. The other members of a PassDecl are its
// shader, alias, parameters, feedback flag and extent alias, which later steps take.
static_assert(memberCount<PassDecl>() == 18,
              "a member added to PassDecl: copy it here, or say which step takes it");
Pass declaredPass(Run& run, const PassContext& p) {
    const PassDecl& d = p.decl;
    Pass pass;
    constexpr QLatin1StringView kSpirvDirectory(":/shaders/vulkan/spirv/");
    constexpr QLatin1StringView kSpirvSuffix(".frag.spv");
    pass.fragmentSpirvResource.reserve(kSpirvDirectory.size() + p.shader.size() +
                                       kSpirvSuffix.size());
    pass.fragmentSpirvResource.append(kSpirvDirectory).append(p.shader).append(kSpirvSuffix);
    pass.vertexSpirvResource = vertexShaderResource();
    pass.debugName = p.shader;
    pass.format = p.shader.startsWith(kFloatTargetPrefix) ? VulkanRenderGraph::Format::RGBA32F
                                                          : VulkanRenderGraph::Format::RGBA16F;
    pass.scaleSource = scaleSourceOf(d.scaleSource);
    pass.scaleX = d.scaleX;
    pass.scaleY = d.scaleY;
    pass.absoluteWidth = d.absoluteWidth;
    pass.absoluteHeight = d.absoluteHeight;
    pass.linearFilter = d.linearFilter;
    pass.mipmap = d.mipmap;
    pass.cacheByParameters = d.cacheByParameters;
    pass.constantBlackWhenZero = run.texts.of(d.constantBlackWhenZero);
    pass.constantBlackAlpha = d.constantBlackAlpha;
    pass.shareConstantBlack = d.shareConstantBlack;
    pass.wrapMode = d.wrapMode;
    return pass;
}

// The extent alias: the pass whose extent this one takes, from an alias of an earlier pass.
bool resolveExtentAlias(const PresetContext& preset, const PassContext& p, Pass& pass) {
    const QString extentAlias = preset.run.texts.of(p.decl.extentAlias);
    if (extentAlias.isEmpty())
        return true;
    const auto found = preset.aliases.constFind(extentAlias);
    if (found == preset.aliases.constEnd()) {
        preset.run.diagnostics.reportError("unresolved extent alias %s",
                                           declText(p.decl.extentAlias));
        return false;
    }
    pass.scaleInputPassIndex = found.value();
    return true;
}

// The feedback role, then the implicit inputs (the previous pass or the source image, unless the
// pass is cached by parameters; the feedback image for a reader).
void addFeedbackAndImplicitInputs(const PassContext& p, std::int32_t declaredFeedback,
                                  VulkanRenderGraph& graph, Pass& pass) {
    if (p.decl.feedback || p.index == declaredFeedback) {
        pass.isFeedbackTarget = true;
        pass.isFeedbackReader = true;
        if (graph.feedbackPassIndex < 0)
            graph.feedbackPassIndex = p.index;
    }
    if (!pass.cacheByParameters)
        pass.sampledInputs.append(
            ResourceRef{p.index == 0 ? ResourceRef::SourceImage : p.index - 1});
    if (pass.isFeedbackReader)
        pass.sampledInputs.append(ResourceRef{ResourceRef::FeedbackImage});
}

// The names of the components of the tree: every name that a pass's shader may take and that
// has a .slang or .frag there, sorted.
QStringList componentNames(const QString& shadersDir) {
    QStringList names;
    for (const QString& file :
         InputRun::entryNames(joinShadersPath(shadersDir, QStringLiteral("vulkan/components")))) {
        for (const QLatin1StringView suffix :
             {QLatin1StringView(".slang"), QLatin1StringView(".frag")}) {
            const QString name = file.chopped(qMin(file.size(), suffix.size()));
            if (file.endsWith(suffix) && isName(name.toLatin1().toStdString()) &&
                !names.contains(name))
                names.append(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The component: the Slang source, else the .frag component; a pass needs one of them.
bool locateComponent(const PresetContext& preset, PassContext& p) {
    p.slangPath = slangComponentPath(preset.run, p.shader);
    std::optional<ComponentFacts> facts = existingComponentFacts(preset.run, p.slangPath);
    p.hasSlangSource = facts.has_value();
    if (p.hasSlangSource) {
        p.facts = std::move(*facts);
        return true;
    }
    if (preset.run.inputs.pathExists(fragComponentPath(preset.run, p.shader)))
        return true;
    if (const CatalogPlaces* places = preset.run.catalogPlaces) {
        // A catalog file names the component: the line is at its shader value, names the file
        // looked for first, and the component of the tree the name most likely meant.
        preset.run.diagnostics.reportErrorAt(
            places->locate(p.decl, &PassDecl::shader),
            "preset '%s' pass %d ('%s') has no shaders/vulkan/components source%s (%s)",
            preset.presetName, p.index, p.shaderText,
            didYouMean(p.shader, componentNames(preset.run.shadersDir)).constData(),
            local8(p.slangPath).constData());
        return false;
    }
    preset.run.diagnostics.reportErrorAt(
        fileLocation(p.slangPath),
        "preset '%s' pass %d ('%s') has no shaders/vulkan/components source", preset.presetName,
        p.index, p.shaderText);
    return false;
}

// Strict: a line shaped like a directive whose word is near one, «//! inptu CRT_LINEARIZED», is a
// slip that would drop the input or parameter without a word; checked as soon as the source is
// located, so that the misspelt word is what is reported.
bool checkMisspeltDirective(const PresetContext& preset, const PassContext& p) {
    if (!p.hasSlangSource || !preset.run.diagnostics.settings().strict || !p.facts.misspelt)
        return true;
    const MisspeltDirective& slip = *p.facts.misspelt;
    preset.run.diagnostics.reportErrorAt(
        fileLocation(p.slangPath, slip.at),
        "preset '%s' pass %d ('%s') has '//! %s', which is no directive: did you mean "
        "'//! %s'? (%s)",
        preset.presetName, p.index, p.shaderText, local8(slip.word).constData(),
        local8(slip.meant).constData(), local8(p.slangPath).constData());
    return false;
}

// Strict: «//! param vignette_size // corner radius» is no directive, since nothing may follow the
// name, and the parameter is lost without a word. Refused where the id is one the catalog gives
// the pass or a read of the source names «pc.params[N] /* id */», so that a directive turned off
// on purpose this way still passes; an id that a directive of the source declares loses nothing.
bool checkTrailedParams(const PresetContext& preset, const PassContext& p) {
    if (!p.hasSlangSource || !preset.run.diagnostics.settings().strict)
        return true;
    for (const TrailedParam& line : p.facts.trailedParams) {
        const auto declared = [&line](const DirectiveName& param) { return param.name == line.id; };
        const auto given = [&line](const ParamDecl& param) {
            return fromDecl(param.id) == line.id;
        };
        const auto read = [&line](const AnnotatedRead& r) { return r.name == line.id; };
        if (std::any_of(p.facts.params.cbegin(), p.facts.params.cend(), declared) ||
            (std::none_of(p.decl.params, p.decl.params + std::max(p.decl.paramCount, 0), given) &&
             std::none_of(p.facts.annotatedReads.cbegin(), p.facts.annotatedReads.cend(), read)))
            continue;
        preset.run.diagnostics.reportErrorAt(
            fileLocation(p.slangPath, line.at),
            "preset '%s' pass %d ('%s') has a //! param line for '%s' that is no directive: "
            "nothing may follow the name (%s)",
            preset.presetName, p.index, p.shaderText, local8(line.id).constData(),
            local8(p.slangPath).constData());
        return false;
    }
    return true;
}

// The directive inputs: the earlier passes that "//! input" directives name, then the input limit,
// reported at the directive that went beyond it.
bool addDirectiveInputs(const PresetContext& preset, const PassContext& p, Pass& pass) {
    const DirectiveName* beyondLimit = nullptr;
    for (const DirectiveName& input : p.facts.inputs) {
        const auto found = preset.aliases.constFind(input.name);
        if (found == preset.aliases.constEnd()) {
            preset.run.diagnostics.reportErrorAt(
                fileLocation(p.slangPath, input.at),
                "preset '%s' pass %d ('%s') declares //! input %s but no earlier "
                "pass carries that alias%s (%s)",
                preset.presetName, p.index, p.shaderText, local8(input.name).constData(),
                strictDidYouMean(preset, input.name, earlierAliases(preset)).constData(),
                local8(p.slangPath).constData());
            return false;
        }
        const ResourceRef ref{found.value()};
        if (pass.sampledInputs.contains(ref))
            continue;
        pass.sampledInputs.append(ref);
        if (!beyondLimit && pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass)
            beyondLimit = &input;
    }
    if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass) {
        preset.run.diagnostics.reportErrorAt(
            beyondLimit ? fileLocation(p.slangPath, beyondLimit->at) : Location(),
            "preset '%s' pass %d ('%s') exceeds MaxSampledInputsPerPass", preset.presetName,
            p.index, p.shaderText);
        return false;
    }
    return true;
}

// The parameter ids: the pass's "//! param" ids less the excluded one, or for a
// pass without a Slang source its own declared ids; sorted by code units.
QStringList parameterIdsOf(const PassContext& p) {
    QStringList ids;
    if (p.hasSlangSource) {
        for (const DirectiveName& param : p.facts.params) {
            if (param.name != kExcludedParameterId)
                ids.append(param.name);
        }
    } else {
        for (std::int32_t k = 0; k < p.decl.paramCount; ++k) {
            const QString id = fromDecl(p.decl.params[k].id);
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Where the "//! param" directive of `id` stands in the pass's Slang source.
Location directiveLocation(const PassContext& p, const QString& id) {
    for (const DirectiveName& param : p.facts.params) {
        if (param.name == id)
            return fileLocation(p.slangPath, param.at);
    }
    return fileLocation(p.slangPath);
}

// The packed parameters: one float slot per id, in order, for ids that have metadata; then the
// parameter limit, reported at the first directive beyond it (a pass without a Slang source has
// its parameters from the catalog alone).
bool packParameters(const PresetContext& preset, const PassContext& p, const QStringList& ids,
                    Pass& pass) {
    for (const QString& id : ids) {
        if (!preset.describedIds.contains(id)) {
            preset.run.diagnostics.reportErrorAt(
                directiveLocation(p, id), "%s pass %d declares parameter '%s' without metadata%s",
                preset.presetName, p.index, local8(id).constData(),
                strictDidYouMean(preset, id, describedIdsInOrder(preset.decl)).constData());
            return false;
        }
        pass.params.append({id, static_cast<std::uint32_t>(pass.params.size())});
    }
    if (pass.params.size() > VulkanRenderGraph::MaxParamFloatsPerPass) {
        Location where;
        qsizetype counted = 0;
        for (const DirectiveName& param : p.facts.params) {
            if (param.name != kExcludedParameterId &&
                ++counted > VulkanRenderGraph::MaxParamFloatsPerPass) {
                where = fileLocation(p.slangPath, param.at);
                break;
            }
        }
        preset.run.diagnostics.reportErrorAt(
            where, "preset '%s' pass %d ('%s') exceeds MaxParamFloatsPerPass", preset.presetName,
            p.index, p.shaderText);
        return false;
    }
    return true;
}

// The read slots: every pc.params[N] the Slang source reads lies below the packed count. The slot
// set has no order: the smallest slot out of range is named, at its first read, so that every
// run prints the same line.
bool checkReadSlots(const PresetContext& preset, const PassContext& p, const Pass& pass) {
    if (!p.hasSlangSource)
        return true;
    const qsizetype packed = pass.params.size();
    // The reads come sorted by slot.
    const auto beyond = p.facts.slotReads.lowerBound(int(packed));
    if (beyond == p.facts.slotReads.cend())
        return true;
    preset.run.diagnostics.reportErrorAt(
        fileLocation(p.slangPath, beyond.value()),
        "preset '%s' pass %d: code reads pc.params[%d] but its own //! param "
        "directives only declare %d slot(s) (%s)",
        preset.presetName, p.index, beyond.key(), int(packed), local8(p.slangPath).constData());
    return false;
}

// Strict: a read annotated with a name, «pc.params[1] /* lcd_aperture_x */», must read the slot
// of that parameter; adding a "//! param" shifts the slots of the ids that sort after it.
bool checkReadAnnotations(const PresetContext& preset, const PassContext& p, const Pass& pass) {
    if (!p.hasSlangSource || !preset.run.diagnostics.settings().strict)
        return true;
    for (const AnnotatedRead& read : p.facts.annotatedReads) {
        const QString& id = pass.params[read.slot].id;
        if (read.name == id)
            continue;
        // In the gnu form the line also says where the named id is, when the pass has it.
        if (preset.run.diagnostics.settings().format == ErrorFormat::Gnu) {
            const auto named = std::find_if(pass.params.cbegin(), pass.params.cend(),
                                            [&](const VulkanRenderGraph::PushConstantParam& param) {
                                                return param.id == read.name;
                                            });
            if (named != pass.params.cend()) {
                preset.run.diagnostics.reportErrorAt(
                    fileLocation(p.slangPath, read.at),
                    "preset '%s' pass %d: code reads pc.params[%d] /* %s */ but slot %d "
                    "holds '%s', and '%s' is at slot %d (%s)",
                    preset.presetName, p.index, read.slot, local8(read.name).constData(), read.slot,
                    local8(id).constData(), local8(read.name).constData(), int(named->floatOffset),
                    local8(p.slangPath).constData());
                return false;
            }
        }
        preset.run.diagnostics.reportErrorAt(
            fileLocation(p.slangPath, read.at),
            "preset '%s' pass %d: code reads pc.params[%d] /* %s */ but slot %d holds "
            "'%s' (%s)",
            preset.presetName, p.index, read.slot, local8(read.name).constData(), read.slot,
            local8(id).constData(), local8(p.slangPath).constData());
        return false;
    }
    return true;
}

// Strict: a Slang source without code (empty, or only comments) would compile to nothing; its
// directives and reads are lost without a word. Reported at the file's start.
bool checkHasCode(const PresetContext& preset, const PassContext& p) {
    if (!p.hasSlangSource || !preset.run.diagnostics.settings().strict || p.facts.hasCode)
        return true;
    preset.run.diagnostics.reportErrorAt(
        fileLocation(p.slangPath, {1, 1}),
        "preset '%s' pass %d ('%s') has a component source without code: it is empty "
        "or only comments (%s)",
        preset.presetName, p.index, p.shaderText, local8(p.slangPath).constData());
    return false;
}

// The ids that the passes declare as parameters: a Slang source's "//! param" ids, a pass
// without one its own parameters, which it packs.
void addDeclaredIds(Run& run, const PassContext& p, QSet<QString>& ids) {
    if (p.hasSlangSource) {
        for (const DirectiveName& param : p.facts.params)
            ids.insert(param.name);
        return;
    }
    for (std::int32_t k = 0; k < p.decl.paramCount; ++k)
        ids.insert(run.texts.of(p.decl.params[k].id));
}

// Strict: a parameter of the preset that no pass declares is a control of the user interface
// that does nothing. Reported at the first such parameter in pass order, in a catalog file at its
// id.
bool checkParametersDeclared(const PresetContext& preset, const QSet<QString>& declaredIds) {
    if (!preset.run.diagnostics.settings().strict)
        return true;
    for (std::int32_t i = 0; i < preset.decl.passCount; ++i) {
        const PassDecl& d = preset.decl.passes[i];
        for (std::int32_t k = 0; k < d.paramCount; ++k) {
            const ParamDecl& param = d.params[k];
            if (declaredIds.contains(preset.run.texts.of(param.id)))
                continue;
            const CatalogPlaces* places = preset.run.catalogPlaces;
            preset.run.diagnostics.reportErrorAt(
                places ? places->locate(param, &ParamDecl::id) : Location(),
                "preset '%s' pass %d ('%s'): parameter '%s' is declared by no //! param line of "
                "the preset's components, so it does nothing",
                preset.presetName, int(i), declText(d.shader), declText(param.id));
            return false;
        }
    }
    return true;
}

// The pass every graph ends with, sampling the last declared pass.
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

bool compilePreset(Run& run, const PresetDecl& decl, VulkanRenderGraph& graph) {
    // Start: a new graph, its preset text, and the declared feedback pass if it is in range.
    graph = VulkanRenderGraph();
    graph.presetQrcPath = QLatin1StringView(":/shaders/") + run.texts.of(decl.name) + u'.' +
                          run.texts.of(decl.extension);
    const std::int32_t declaredFeedback =
        decl.feedbackPassIndex >= 0 && decl.feedbackPassIndex < decl.passCount
            ? decl.feedbackPassIndex
            : -1;
    graph.feedbackPassIndex = declaredFeedback;
    PresetContext preset{run, decl, declText(decl.name), idsWithMetadata(run, decl), {}};
    // The strict checks of a source without code and of parameters no pass declares run after
    // every other check of the preset.
    std::optional<PassContext> withoutCode;
    QSet<QString> declaredIds;

    for (std::int32_t i = 0; i < decl.passCount; ++i) {
        const PassDecl& d = decl.passes[i];
        PassContext p{i, d, run.texts.of(d.shader), declText(d.shader), QString(), false, {}};
        Pass pass = declaredPass(run, p);
        if (!resolveExtentAlias(preset, p, pass))
            return false;
        addFeedbackAndImplicitInputs(p, declaredFeedback, graph, pass);
        if (!locateComponent(preset, p) || !checkMisspeltDirective(preset, p) ||
            !checkTrailedParams(preset, p) || !addDirectiveInputs(preset, p, pass))
            return false;
        const QStringList ids = parameterIdsOf(p);
        if (i == decl.passCount - 1)
            graph.finalRealPassRespondsToHdr = p.hasSlangSource && p.facts.readsHdrOutputActive;
        if (!packParameters(preset, p, ids, pass) || !checkReadSlots(preset, p, pass) ||
            !checkReadAnnotations(preset, p, pass))
            return false;
        // The alias: later passes see this pass's alias, a newer pass replacing an older one.
        if (!QLatin1StringView(d.alias).isEmpty())
            preset.aliases.insert(QString::fromLatin1(d.alias), i);
        graph.passes.append(std::move(pass));
        if (run.diagnostics.settings().strict) // only the strict check asks
            addDeclaredIds(run, p, declaredIds);
        if (!withoutCode && p.hasSlangSource && !p.facts.hasCode)
            withoutCode.emplace(std::move(p));
    }

    graph.passes.append(finalPass(decl.passCount - 1));
    if (!graph.isValid()) {
        preset.run.diagnostics.reportError("preset '%s' produced an invalid VulkanRenderGraph",
                                           preset.presetName);
        return false;
    }
    return (!withoutCode || checkHasCode(preset, *withoutCode)) &&
           checkParametersDeclared(preset, declaredIds);
}

} // namespace loomcast
