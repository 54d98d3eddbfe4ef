#pragma once

#include <QByteArray>
#include <QString>

namespace loomcast {

// Saves `bytes` at `path` all at once, through a temporary file renamed over the target; a file
// that already holds exactly these bytes is left untouched. Prints one line and returns false
// when the file cannot be opened or written.
bool writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace loomcast
