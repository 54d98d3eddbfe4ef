#pragma once

#include "EmittedPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace loomcast {

// The text with a backslash before every double quote and every backslash: the body of each
// string literal of the header.
QString cEscape(const QString& text);

// A C++ float literal: nine significant digits in the general format, ".0" added to a
// whole number, then "f".
QString floatLiteral(float value);

// The complete header for the presets, as UTF-8 with "\n" line ends.
QByteArray renderManifest(const QList<EmittedPreset>& presets);

// Renders the header and saves it at `outPath` with writeOutputFile(): the previous file stays
// as it was unless the whole new text was written. Prints one line and returns false on
// failure.
bool writeManifest(const QString& outPath, const QList<EmittedPreset>& presets);

// The same for a path given as the bytes of its name, as the command line gives it.
bool writeManifest(const QByteArray& outPath, const QList<EmittedPreset>& presets);

} // namespace loomcast
