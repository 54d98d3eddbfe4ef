// The generator's only door to the file system for its inputs: every existence test and every
// read of a component source, a .glslp text or a catalog file goes through an InputRun, the
// run's view of its inputs. It keeps the first look at each path for the rest of the run, so
// that the whole run sees one version of every file, and what the run saw can be checked and
// listed.

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

#include <sys/types.h>

namespace loomcast {

// Thrown when an input exists, or may exist, but cannot be examined or read: anything but "no
// such file or directory" and "not a directory". The run ends with one line naming the path,
// printed where the driver catches it. An exception because the readers of a source or a .glslp
// text cannot otherwise fail and return what they found by value (a list, a set, a flag), and
// every stage and scanner reads through them: a failure returned instead would have to pass
// through every one of their callers, which have nothing to add to it.
struct ReadFailure {
    QString path;
    int error = 0; // the system's errno
};

// The lines of `text`, each without its line feed; a final line feed adds no empty line. The
// views point into `text`.
QList<QStringView> textLines(const QString& text);
QList<QStringView> textLines(const QString&&) = delete;

// One run's view of its inputs. The driver makes one for the whole run, and every look at an
// input goes through it:
// - an existence test keeps its answer, and a read keeps what the file was (its identity) and
//   the failure, if it failed; a path known to be missing reads as empty without being opened;
// - a file read again must still be the file the run saw, with the same bytes.
class InputRun {
public:
    InputRun();
    ~InputRun();
    InputRun(const InputRun&) = delete;
    InputRun& operator=(const InputRun&) = delete;

    // True when something exists at `path`; a directory counts. Throws ReadFailure when the
    // answer cannot be told (a directory on the way that may not be searched, a loop of links,
    // ...).
    bool pathExists(const QString& path);

    // The whole text of the file at `path`, decoded: UTF-8 unless a byte-order mark selects
    // UTF-16 or UTF-32 (the mark itself is dropped), invalid input as U+FFFD, every carriage
    // return removed. A missing path and anything but a regular file (a directory, FIFO, socket
    // or device) read as an empty text, without waiting for a writer. Throws ReadFailure when an
    // existing file cannot be opened, examined or read to its end.
    QString readTextFile(const QString& path);

    // The same text with its carriage returns kept, for the scanners, which count columns in the
    // raw line.
    QString readRawTextFile(const QString& path);

    // The bytes of the file at `path`, read as readRawTextFile() reads it but not decoded;
    // nothing when no regular file is there.
    std::optional<QByteArray> readInputFile(const QString& path);

    // The names of the entries of the directory at `directory`, sorted by code units; none when
    // it cannot be listed. Only for a suggestion in a failure's line: the listing is neither kept
    // nor checked for changes, and the depfile does not list it.
    static QStringList entryNames(const QString& directory);

    // What the run found at one path it looked at.
    struct Input {
        QString path;
        bool exists = false;
        bool regular = false;
        dev_t device = 0;
        ino_t inode = 0;
    };

    // Every path the run looked at, in the order of the first look.
    QList<Input> inputs() const;

    // The first path, in the order of the first look, whose file is no longer what the run saw:
    // a file read whose device, inode, size, or modification or change time differ now, whose
    // bytes, read again, differ from those the run read (a digest of them is kept), or that is
    // gone; a path found missing or tested that has appeared or disappeared.
    std::optional<QString> changedInput() const;

    // What the depfile lists: every path that existed, the directory that holds each path (its
    // nearest existing ancestor when that is missing), and the directory that holds each
    // symbolic link that a path passes through, so that an entry appearing, disappearing or
    // being switched reruns the generator. Unsorted, each once.
    QStringList dependencies() const;

    // One path's record.
    struct Entry;

private:
    Entry& entry(const QString& path);

    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

} // namespace loomcast
