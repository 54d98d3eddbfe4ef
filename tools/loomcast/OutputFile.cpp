// Saving a generated file: all or nothing, and only when its bytes change.

#include "OutputFile.h"

#include "Diagnostics.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace loomcast {

namespace {

// True when the regular file at `path` already holds exactly `bytes`.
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
