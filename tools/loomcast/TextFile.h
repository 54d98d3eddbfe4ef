#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace loomcast {

// Reads the text file at `path` line by line, as UTF-8 in text mode, with the same result as
// QFile in text mode with QTextStream: every carriage return is dropped (also one that is not
// before a line feed), a byte-order mark selects its encoding and is not part of the first
// line, invalid UTF-8 decodes to U+FFFD, and a final line break adds no empty line. Each line
// is handed to `visit` without its terminator; returning false stops the reading. `visit` may
// keep a copy of the line, or change it in place: the reader no longer needs it. Anything but a
// readable regular file (missing, unreadable, a directory, a socket, a FIFO, a device) reads as
// having no lines. Memory use is bounded by the longest line, not the file.
void forEachTextLine(const QString& path, const std::function<bool(QString& line)>& visit);

// The text with every unpaired surrogate replaced by U+FFFD, one code unit for one. Text read
// from a UTF-16 file may hold them, and the pattern library finds no match at all in it.
QString withUnpairedSurrogatesReplaced(QStringView text);

// True when something exists at `path`; a directory counts.
bool pathExists(const QString& path);

} // namespace loomcast
