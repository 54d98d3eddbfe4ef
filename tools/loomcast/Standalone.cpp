// The standalone calls: each makes a Run of its own and calls the run's form.

#include "Standalone.h"

#include "ManifestWriter.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "Run.h"
#include "ShaderSources.h"

namespace loomcast {

namespace {

// Keeps the scanner's order of first appearance, where repeated names are already dropped, and
// leaves out the positions.
QStringList namesOf(const QList<DirectiveName>& directives) {
    QStringList names;
    for (const DirectiveName& directive : directives)
        names.append(directive.name);
    return names;
}

// What `call` gives in a run of its own on `shadersDir`.
template <typename Call>
auto inOwnRun(Call call, const QString& shadersDir = {}) {
    // The run and its scan caches last for this one call, so two standalone calls on the same path
    // scan it twice. The plain auto return type hands the result back by value, so it outlives the
    // run.
    Run run(shadersDir);
    return call(run);
}

} // namespace

QStringList strippedCodeLines(const QString& path) {
    InputRun inputs;
    return codeLines(inputs.readTextFile(path));
}

QStringList declaredAliasInputs(Run& run, const QString& path) {
    return namesOf(componentFacts(run, path).inputs);
}

QStringList declaredParameterIds(Run& run, const QString& path) {
    return namesOf(componentFacts(run, path).params);
}

// The map's keys are the slots, so reading pc.params[3] twice and pc.params[1] once gives {1, 3}.
// An index too large for an int is reported as slot 0.
QSet<int> usedParamSlotIndices(Run& run, const QString& path) {
    const QMap<int, TextPosition> reads = componentFacts(run, path).slotReads;
    return QSet<int>(reads.keyBegin(), reads.keyEnd());
}

// Also true when the source reads only pc.frameDirection.
bool sourceUsesFrameCount(Run& run, const QString& path) {
    return componentFacts(run, path).usesFrameCount;
}

bool sourceReadsHdrOutputActive(Run& run, const QString& path) {
    return componentFacts(run, path).readsHdrOutputActive;
}

QStringList declaredAliasInputs(const QString& path) {
    // Passing the run selects the two-argument overload, so this does not call itself.
    return inOwnRun([&](Run& run) { return declaredAliasInputs(run, path); });
}

QStringList declaredParameterIds(const QString& path) {
    return inOwnRun([&](Run& run) { return declaredParameterIds(run, path); });
}

QSet<int> usedParamSlotIndices(const QString& path) {
    return inOwnRun([&](Run& run) { return usedParamSlotIndices(run, path); });
}

bool sourceUsesFrameCount(const QString& path) {
    return inOwnRun([&](Run& run) { return sourceUsesFrameCount(run, path); });
}

bool sourceReadsHdrOutputActive(const QString& path) {
    return inOwnRun([&](Run& run) { return sourceReadsHdrOutputActive(run, path); });
}

QMap<QString, float> presetValueOverrides(const QString& path) {
    return inOwnRun([&](Run& run) { return glslpFacts(run, path).values; });
}

QStringList presetDeclaredParameterList(const QString& path) {
    return inOwnRun([&](Run& run) { return glslpFacts(run, path).listedParameters; });
}

// The directory goes into the run because the component paths are built from it; the calls above
// take a complete path and leave it empty.
bool presetUsesFrameCount(const QString& shadersDir,
                          const FirstPartyPresetSource::PresetDecl& decl) {
    return inOwnRun([&](Run& run) { return presetUsesFrameCount(run, decl); }, shadersDir);
}

// The graph belongs to the caller and is captured by reference, so what is compiled into it
// remains after the run ends.
bool compilePreset(const QString& shadersDir, const FirstPartyPresetSource::PresetDecl& decl,
                   VulkanRenderGraph& graph) {
    return inOwnRun([&](Run& run) { return compilePreset(run, decl, graph); }, shadersDir);
}

bool collectPresetParameters(const QString& shadersDir,
                             const FirstPartyPresetSource::PresetDecl& decl,
                             QList<PresetParamMeta>& out) {
    return inOwnRun([&](Run& run) { return collectPresetParameters(run, decl, out); }, shadersDir);
}

bool writeManifest(const QString& outPath, const QList<EmittedPreset>& presets) {
    // The manifest is rendered in full, as an argument, before writeOutputFile begins.
    return inOwnRun(
        [&](Run& run) { return run.outputs.writeOutputFile(outPath, renderManifest(presets)); });
}

} // namespace loomcast
