#pragma once

// The records that the driver collects for the reference shader tree, made in the test's own
// process.

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "ProcessRun.h"
#include "Run.h"
#include "ShaderSources.h"

#include <QList>

// Every preset of the catalog compiled against the reference tree, with its parameters; empty
// when one fails. The retired notes are kept, not printed.
inline QList<loomcast::EmittedPreset> referencePresets() {
    loomcast::Run run(kReferenceTree, {}, loomcast::Diagnostics::Keep);
    QList<loomcast::EmittedPreset> presets;
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        loomcast::EmittedPreset record;
        record.name = QString::fromLatin1(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(run, decl);
        if (!loomcast::compilePreset(run, decl, record.graph) ||
            !loomcast::collectPresetParameters(run, decl, record.presetParams))
            return {};
        presets << record;
    }
    return presets;
}
