#pragma once

#include "Diagnostics.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ScanFacts.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace loomcast {

struct Run;

// The facts of the .glslp text at `path`, read once in the run: its values, its parameters= list
// and its settings. A missing file gives no facts; a file that cannot be read throws
// ReadFailure.
GlslpFacts glslpFacts(Run& run, const QString& path);

// The preset's user-interface parameters in order of first declaration, with initial
// values from its .glslp text, else its hand-authored overrides, else the defaults.
// Returns false (after one diagnostic line) when the .glslp parameters= list drifted.
bool collectPresetParameters(Run& run, const FirstPartyPresetSource::PresetDecl& decl,
                             QList<PresetParamMeta>& out);

} // namespace loomcast
