#pragma once

#include "EmittedPreset.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace loomcast {

// The text with a backslash before every double quote, every backslash and every "?" that
// follows a "?" (so that no trigraph stands in it): the body of each string literal of the
// header, which reads back as the text.
QString cEscape(const QString& text);

// A C++ float literal: nine significant digits in the general format, ".0" added to a
// whole number, then "f".
QString floatLiteral(float value);

// The stem of the identifiers the header makes for a preset: its name with every "-" made "_".
QByteArray identifierStem(const QString& name);

// The complete header for the presets, as UTF-8 with "\n" line ends.
QByteArray renderManifest(const QList<EmittedPreset>& presets);

} // namespace loomcast
