// Saves a generated file in one step, through a temporary file that replaces the target only
// when every byte was written.

#include "OutputFile.h"

#include "Diagnostics.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace loomcast {

namespace {

// True when the regular file at `path` already holds exactly `bytes`. A file that cannot be
// read counts as different.
bool holdsBytes(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

bool writeOutputFile(const QString& path, const QByteArray& bytes) {
    if (holdsBytes(path, bytes))
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportError("failed to open '%s' for writing", local8(path).constData());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        reportError("failed to write '%s'", local8(path).constData());
        return false;
    }
    return true;
}

} // namespace loomcast
