#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace loomcast {

// Reads the text file at `path` line by line, as UTF-8 in text mode: a carriage return
// before a line feed is dropped, a byte-order mark selects its encoding and is not part of
// the first line, and a final line break adds no empty line. Each line is handed to
// `visit` without its terminator; returning false stops the reading. A file that cannot
// be opened (missing, unreadable, a directory) reads as having no lines.
void forEachTextLine(const QString& path, const std::function<bool(const QString& line)>& visit);

// True when something exists at `path`; a directory counts.
bool pathExists(const QString& path);

} // namespace loomcast
