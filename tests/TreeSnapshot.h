#pragma once

// What a directory tree holds, entry by entry, so that a test can say exactly what a run changed:
// nothing, or one file's bytes.

#include "TestTree.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

inline QByteArray describeBytes(const QByteArray& bytes) {
    if (bytes.size() <= 40)
        return "file holding \"" + bytes + '"';
    return "file of " + QByteArray::number(bytes.size()) + " bytes, sha1 " +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
}

// Every entry under `root` with what it is: a file's contents, a link's text, a node's kind.
inline QByteArrayList snapshot(const QString& root) {
    QByteArrayList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        QByteArray what = "unreadable";
        if (::lstat(name.constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlink(name.constData(), target, sizeof target);
                what = "link to " + QByteArray(target, qMax<ssize_t>(n, 0));
            } else if (S_ISDIR(st.st_mode)) {
                what = "directory";
            } else if (S_ISREG(st.st_mode)) {
                what = describeBytes(readFile(path));
            } else if (S_ISCHR(st.st_mode)) {
                what = "character device " + QByteArray::number(major(st.st_rdev)) + ',' +
                       QByteArray::number(minor(st.st_rdev));
            } else if (S_ISFIFO(st.st_mode)) {
                what = "fifo";
            } else if (S_ISSOCK(st.st_mode)) {
                what = "socket";
            }
        }
        entries << QFile::encodeName(QDir(root).relativeFilePath(path)) + ": " + what;
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The same list with the entry at `relative` replaced (or added) as a file holding `bytes`.
inline QByteArrayList withFile(QByteArrayList entries, const QString& relative,
                               const QByteArray& bytes) {
    const QByteArray key = QFile::encodeName(relative) + ": ";
    entries.removeIf([&](const QByteArray& entry) { return entry.startsWith(key); });
    entries << key + describeBytes(bytes);
    std::sort(entries.begin(), entries.end());
    return entries;
}
