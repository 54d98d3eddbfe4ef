#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace loomcast {

// Every «name = "value"» line of the .glslp text whose value converts to a finite float;
// the last convertible line of a name wins. A missing file gives an empty map; a file that
// cannot be read throws ReadFailure.
QMap<QString, float> presetValueOverrides(const QString& path);

// The non-empty ";"-separated items of the text's first «parameters = "..."» line, exactly
// as written. A missing file or a text without such a line gives an empty list.
QStringList presetDeclaredParameterList(const QString& path);

// The preset's user-interface parameters in order of first declaration, with initial
// values from its .glslp text, else its hand-authored overrides, else the defaults.
// Returns false (after one diagnostic line) when the .glslp parameters= list drifted.
bool collectPresetParameters(const QString& shadersDir,
                             const FirstPartyPresetSource::PresetDecl& decl,
                             QList<PresetParamMeta>& out);

} // namespace loomcast
