// The graph directory that --graph-dir names: a DOT file a preset and an index page.

#pragma once

#include "EmittedPreset.h"
#include "OutputRun.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace loomcast {

// The files of the graph directory `dir`, rendered: <dir>/<stem>.dot for every preset, in list
// order, with its DOT text (renderPresetDot(), with the preset's pass aliases from `aliases`, in
// the order of `presets`), then <dir>/index.html; `dir` as given, with one '/' after it. The
// stem of a preset's file names is the UTF-8 bytes of its name, each one outside A-Z, a-z, 0-9
// and "-._~" as %XX, a leading '.' as %2E, and "%" for an empty name: distinct names give
// distinct stems, none of them hidden, "." or "..", or with a '/'. The index is an HTML page: a
// list of the presets with their files, then per preset a figure with its picture. Each figure
// opens with one line
//   <figure id="<stem>" data-dot="<stem>.dot" data-svg="<stem>.svg" data-fnv1a="<hex>">
// whose hash is that of the preset's DOT text (dotTextHash()), so the page changes whenever a DOT
// file does.
// The first file makes the directory and its missing parents; the files are checked after the
// run's other outputs.
QList<RenderedOutput> graphDirectoryFiles(const QByteArray& dir,
                                          const QList<EmittedPreset>& presets,
                                          const QList<QStringList>& aliases);

// The 64-bit FNV-1a hash of `bytes` as 16 lower-case hexadecimal digits: the mark of a DOT text
// in the index, which tells a changed file from an unchanged one, the same on every machine.
QByteArray dotTextHash(QByteArrayView bytes);

// The index page of the graph directory `dir`: <dir>/index.html.
QByteArray graphDirectoryIndex(const QByteArray& dir);

} // namespace loomcast
