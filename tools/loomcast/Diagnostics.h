#pragma once

#include <QByteArray>
#include <QString>

namespace loomcast {

// Every message goes through these two: they add the "loomcast: " prefix and end the line.
// Errors go to standard error, the one informational note to standard output.
[[gnu::format(printf, 1, 2)]] void reportError(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void reportNote(const char* format, ...);

// A string made at run time (path, id, alias), in the local 8-bit encoding, for a %s.
QByteArray local8(const QString& text);

// A declaration text as a string: each byte one Latin-1 character; null reads as "".
QString fromDecl(const char* text);

// A declaration text for a %s: printed unconverted; null prints as "".
inline const char* declText(const char* text) {
    return text ? text : "";
}

} // namespace loomcast
