#pragma once

// The records that the driver collects for the reference shader tree, made in the test's own
// process.

#include "CapturedOutput.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "ProcessRun.h"
#include "ShaderSources.h"

#include <QList>

// Every preset of the catalog compiled against the reference tree, with its parameters; empty
// when one fails. The retired notes are swallowed.
inline QList<loomcast::EmittedPreset> referencePresets() {
    CapturedOutput quiet;
    QList<loomcast::EmittedPreset> presets;
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        loomcast::EmittedPreset record;
        record.name = QString::fromLatin1(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(kReferenceTree, decl);
        if (!loomcast::compilePreset(kReferenceTree, decl, record.graph) ||
            !loomcast::collectPresetParameters(kReferenceTree, decl, record.presetParams))
            return {};
        presets << record;
    }
    return presets;
}
