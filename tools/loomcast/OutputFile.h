#pragma once

#include <QByteArray>
#include <QString>

namespace loomcast {

// Saves `bytes` at `path` all at once: a file that already holds exactly these bytes is left
// untouched, and any other is replaced only once the whole new text was written. Prints one
// line and returns false on failure.
bool writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace loomcast
