#pragma once

#include "Diagnostics.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ShaderSources.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace loomcast {

struct Run;

// A «name = value» line: what it sets, where the name stands, and the value, in double quotes or
// not.
struct GlslpSetting {
    QString name;
    TextPosition at;
    QString value;
};

// A value that is read, as written between the quotes and as the float it converts to.
struct ReadValue {
    QString name;
    TextPosition at;
    QString text;
    float value;
};

// What the two readers find in one .glslp text, in one pass over its lines, and where; and, for
// the strict checks, every line that sets a name.
struct GlslpFacts {
    QMap<QString, float> values;
    QStringList listedParameters;
    TextPosition listedAt;             // the parameters= line; line 0 when there is none
    QList<DirectiveName> unreadValues; // «name = …» lines whose value is not read, in order
    QList<ReadValue> readValues;       // the lines whose value is read, in order
    QList<GlslpSetting> settings;      // every «name =» line, in order
};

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
