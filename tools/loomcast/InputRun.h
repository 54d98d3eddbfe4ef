// The generator's only door to the file system for its inputs: every existence test and every
// read of a component source, a .glslp text or a catalog file goes through an InputRun, the
// run's view of its inputs. It keeps the first look at each path for the rest of the run, so
// that the whole run sees one version of every file, and what the run saw can be checked and
// listed.

#pragma once

#include "LinePatterns.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

#include <ctime>
#include <sys/stat.h>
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

// Calls `visit` with each line of `text`, in order, each without its line feed; a final line
// feed adds no empty line. The views point into `text`.
template <typename Visit>
void forEachTextLine(QStringView text, Visit visit);

// The same lines as a list.
QList<QStringView> textLines(const QString& text);
QList<QStringView> textLines(const QString&&) = delete;

// A directory as the file system knows it: its device and inode.
using DirectoryId = std::pair<dev_t, ino_t>;

// True when a later change of the bytes of a regular file, read at `runStart` with `status` and
// found to hold `bytesRead` bytes, shows in its status: the file system reports its size
// (procfs and sysfs do not), and its last change (the later of its modification and change times)
// lies more than a few seconds before `runStart`, so that a rewrite, however quick, falls into a
// later tick of the file system's clock (a tick may be as long as 2 s). Otherwise only its bytes
// tell.
bool statusTellsChanges(const struct stat& status, qsizetype bytesRead, timespec runStart);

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

    // readRawTextFile() when something exists at `path` (pathExists()), else nothing: a path not
    // looked at before is read at once, without a test of its own.
    std::optional<QString> readRawTextIfExists(const QString& path);

    // The bytes of the file at `path`, read as readRawTextFile() reads it but not decoded;
    // nothing when no regular file is there.
    std::optional<QByteArray> readInputFile(const QString& path);

    // The names of the entries of the directory at `directory`, sorted by code units; none when
    // it cannot be listed, and std::bad_alloc when the listing cannot be allocated. Only for a
    // suggestion in a failure's line: the listing is neither kept nor checked for changes, and
    // the depfile does not list it.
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
    // a file read whose device, inode, size, or modification or change time differ now, or that
    // is gone, or, where its status cannot tell (statusTellsChanges()), whose bytes, read again,
    // differ from those the run read (a digest of them is kept); a path found missing or tested
    // that has appeared or disappeared. Each path costs one status query, and a file whose status
    // cannot tell one read more.
    std::optional<QString> changedInput() const;

    // What the depfile lists: every path that existed, the directory that holds each path (its
    // nearest existing ancestor when that is missing), and the directory that holds each
    // symbolic link that a path passes through, so that an entry appearing, disappearing or
    // being switched reruns the generator. Unsorted, each once.
    QStringList dependencies() const;

    // True when one of `directories` is among the directories that dependencies() lists. It
    // looks at the directories of the paths first and walks the links on the way only when none
    // of them is one; what it looks at is kept for dependencies().
    bool dependsOnAnyOf(const std::vector<DirectoryId>& directories) const;

    // One path's record.
    struct Entry;

private:
    // What a status query of a directory of the walks found.
    struct DirectoryLook {
        bool exists = false;
        bool directory = false;
        DirectoryId id;
    };

    Entry& entry(const QString& path);
    const DirectoryLook& lookAt(const QString& dir) const;
    template <typename Visit>
    bool forEachDependedDirectory(Visit visit) const;

    timespec start_{}; // when the run began to look, by the system's clock
    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
    // What the walks of the directories and links found, kept for the rest of the run: each
    // directory asked for, and each path part's link text (a null string for no link).
    mutable QHash<QString, DirectoryLook> directories_;
    mutable QHash<QString, QString> linkTexts_;
};

template <typename Visit>
void forEachTextLine(QStringView text, Visit visit) {
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = indexOfAscii(text, '\n', start);
        if (end < 0)
            end = text.size();
        visit(text.sliced(start, end - start));
        start = end + 1;
    }
}

} // namespace loomcast
