#pragma once

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace loomcast {

// `text` as a quoted Graphviz DOT string: a backslash before every double quote and every
// backslash, a line break as the escape \n, and any other control character as a blank.
QByteArray dotQuoted(const QString& text);

// The compiled graphs as one Graphviz DOT digraph, UTF-8 with "\n" line ends: a cluster per
// preset, labelled with its name and parameter count; a node per pass, with its index, debug
// name, format, size and special roles; the source and feedback images; an edge per sampled
// input and a dashed edge to each pass from its extent reference.
QByteArray renderGraphDot(const QList<EmittedPreset>& presets);

// One preset's graph as a DOT digraph of its own: its cluster as renderGraphDot() writes it,
// with the alias of pass i (aliases[i], when not empty) under the pass's name and each pass's
// parameter ids under its parameter count, and beside it a legend of every mark in words.
QByteArray renderPresetDot(const EmittedPreset& preset, const QStringList& aliases = {});

// The aliases of the declaration's passes, in pass order ("" for a pass without one).
QStringList passAliases(const FirstPartyPresetSource::PresetDecl& decl);

// The stem of a preset's file names in a graph directory: the UTF-8 bytes of its name, each
// one outside A-Z, a-z, 0-9 and "-._~" as %XX, a leading '.' as %2E, and "%" for an empty
// name. Distinct names give distinct stems, none of them hidden, "." or "..", or with a '/'.
QByteArray graphFileStem(const QString& name);

// The index of a graph directory, an HTML page: a list of the presets with their files, then
// per preset a figure with its picture. Each figure opens with one line
//   <figure id="<stem>" data-dot="<stem>.dot" data-svg="<stem>.svg" data-sha256="<hex>">
// whose hash is that of the preset's DOT text, so the page changes whenever a DOT file does.
// `aliases` holds each preset's pass aliases, in the order of `presets`, as renderPresetDot()
// takes them.
QByteArray renderGraphIndex(const QList<EmittedPreset>& presets,
                            const QList<QStringList>& aliases = {});

// The files of a graph directory: <dir>/<stem>.dot for every preset, in list order, then
// <dir>/index.html; `dir` as given, with one '/' after it.
QList<QByteArray> graphDirectoryPaths(const QByteArray& dir, const QList<EmittedPreset>& presets);

// Writes <dir>/<stem>.dot for every preset, in list order, then <dir>/index.html, each with
// writeOutputFile(), after making the directory and its missing parents. Stops at the first
// file that cannot be written, after its one line on standard error, and returns false.
bool writeGraphDirectory(const QByteArray& dir, const QList<EmittedPreset>& presets,
                         const QList<QStringList>& aliases = {});

} // namespace loomcast
