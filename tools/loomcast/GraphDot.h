#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace loomcast {

// The compiled graphs as one Graphviz DOT digraph, UTF-8 with "\n" line ends (every string
// quoted: a backslash before every double quote and every backslash, a line break as the escape
// \n, and any other control character as a blank): a cluster per
// preset, labelled with its name and parameter count; a node per pass, with its index, debug
// name, format, size and special roles; the source and feedback images; an edge per sampled
// input and a dashed edge to each pass from its extent reference.
QByteArray renderGraphDot(const QList<EmittedPreset>& presets);

// One preset's graph as a DOT digraph of its own: its cluster as renderGraphDot() writes it,
// with the alias of pass i (aliases[i], when not empty) under the pass's name and each pass's
// parameter ids under its parameter count, and beside it a legend of every mark in words.
QByteArray renderPresetDot(const EmittedPreset& preset, const QStringList& aliases = {});

// "1 parameter", or "<count> parameters": a preset's or a pass's parameter count in a label.
QString parameterCount(qsizetype count);

// The aliases of the declaration's passes, in pass order ("" for a pass without one).
QStringList passAliases(const FirstPartyPresetSource::PresetDecl& decl);

} // namespace loomcast
