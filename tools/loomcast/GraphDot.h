#pragma once

#include "EmittedPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace loomcast {

// `text` as a quoted Graphviz DOT string: a backslash before every double quote and every
// backslash, a line break as the escape \n, and any other control character as a blank.
QByteArray dotQuoted(const QString& text);

// The compiled graphs as one Graphviz DOT digraph, UTF-8 with "\n" line ends: a cluster per
// preset, labelled with its name and parameter count; a node per pass, with its index, debug
// name, format, size and special roles; the source and feedback images; an edge per sampled
// input and a dashed edge to each pass from its extent reference.
QByteArray renderGraphDot(const QList<EmittedPreset>& presets);

} // namespace loomcast
