// The generator's only door to the file system for its inputs: every existence test and every
// read of a component source or a .glslp text goes through the two functions below.

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace loomcast {

// Thrown when an input exists, or may exist, but cannot be examined or read: anything but "no
// such file or directory" and "not a directory". The run ends with one line naming the path.
struct ReadFailure {
    QString path;
};

// True when something exists at `path`; a directory counts. Throws ReadFailure when the answer
// cannot be told (a directory on the way that may not be searched, a loop of links, ...).
bool pathExists(const QString& path);

// The whole text of the file at `path`, decoded: UTF-8 unless a byte-order mark selects UTF-16
// or UTF-32 (the mark itself is dropped), invalid input as U+FFFD, every carriage return
// removed. A missing path and anything but a regular file (a directory, FIFO, socket or device)
// read as an empty text, without waiting for a writer. Throws ReadFailure when an existing file
// cannot be opened, examined or read to its end.
QString readTextFile(const QString& path);

// The lines of `text`, each without its line feed; a final line feed adds no empty line. The
// views point into `text`.
QList<QStringView> textLines(const QString& text);
QList<QStringView> textLines(const QString&&) = delete;

} // namespace loomcast
