#pragma once

// What the writer prints when a save fails, and the mode changes the permission cases make.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// A path as a message shows it: a C string, which ends at a NUL byte.
inline QByteArray shownPath(const QByteArray& path) {
    const qsizetype end = path.indexOf('\0');
    return end < 0 ? path : path.left(end);
}

inline QByteArray failedToOpen(const QByteArray& path) {
    return "loomcast: failed to open '" + shownPath(path) + "' for writing\n";
}

inline QByteArray failedToOpen(const QString& path) {
    return failedToOpen(QFile::encodeName(path));
}

inline QByteArray failedToWrite(const QByteArray& path) {
    return "loomcast: failed to write '" + shownPath(path) + "'\n";
}

inline QByteArray failedToWrite(const QString& path) {
    return failedToWrite(QFile::encodeName(path));
}

inline bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
