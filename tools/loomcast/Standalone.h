// The scanners, the .glslp readers, the three stages and the manifest writer as calls of their
// own, by the names and with the arguments their definitions give them: each call makes a run of
// its own (the default diagnostic settings, printing), reads through it and ends with it. The
// generator's run calls the forms that take its Run (ShaderSources.h, ParameterMetadata.h,
// PresetCompiler.h) and renders the header with renderManifest(); the tests, the fuzzers and the
// benchmarks call these.

#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <loomcast/VulkanRenderGraph.h>

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace loomcast {

struct Run;

// The code of the file with comments removed: one entry per line that still holds
// something other than white space. A missing file gives an empty list.
QStringList strippedCodeLines(const QString& path);

// Directive scanners over the raw lines: distinct names in order of first appearance.
QStringList declaredAliasInputs(const QString& path);
QStringList declaredParameterIds(const QString& path);

// Code scanners over the comment-free code lines.
QSet<int> usedParamSlotIndices(const QString& path);
bool sourceUsesFrameCount(const QString& path);
bool sourceReadsHdrOutputActive(const QString& path);

// The five scanners within `run`: one pass over the file finds what all of them report, and the
// later ones take what it found.
QStringList declaredAliasInputs(Run& run, const QString& path);
QStringList declaredParameterIds(Run& run, const QString& path);
QSet<int> usedParamSlotIndices(Run& run, const QString& path);
bool sourceUsesFrameCount(Run& run, const QString& path);
bool sourceReadsHdrOutputActive(Run& run, const QString& path);

// Every «name = "value"» line of the .glslp text whose value converts to a finite float;
// the last convertible line of a name wins. A missing file gives an empty map; a file that
// cannot be read throws ReadFailure.
QMap<QString, float> presetValueOverrides(const QString& path);

// The non-empty ";"-separated items of the text's first «parameters = "..."» line, exactly
// as written. A missing file or a text without such a line gives an empty list.
QStringList presetDeclaredParameterList(const QString& path);

// The stages, each in a run of its own on `shadersDir`.
bool presetUsesFrameCount(const QString& shadersDir,
                          const FirstPartyPresetSource::PresetDecl& decl);
bool compilePreset(const QString& shadersDir, const FirstPartyPresetSource::PresetDecl& decl,
                   VulkanRenderGraph& graph);
bool collectPresetParameters(const QString& shadersDir,
                             const FirstPartyPresetSource::PresetDecl& decl,
                             QList<PresetParamMeta>& out);

// Renders the header (renderManifest()) and saves it at `outPath` as the run saves its outputs
// (OutputRun::writeOutputFile()): the previous file stays as it was unless the whole new text
// was written. Prints one line and returns false on failure.
bool writeManifest(const QString& outPath, const QList<EmittedPreset>& presets);

} // namespace loomcast
