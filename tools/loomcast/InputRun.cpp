// Reads input files whole with one open, one status query and reads to the end, and decodes
// them in one step; tests paths for existence. Failures other than a missing entry throw. The
// run's InputRun keeps the first look at every path, checks at the end that nothing changed,
// and lists what the run depended on.

#include "InputRun.h"

#include "CheckedList.h"
#include "FileDescriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QScopeGuard>
#include <QSet>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcast {

namespace {

// The only answers that mean "nothing there"; every other error leaves the question open.
bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// What one look at a path found: nothing, or the status of what is there.
struct Look {
    bool exists = false;
    bool plainEnd = false; // its last part is known to be no symbolic link
    struct stat status {};
};

// The same file with the same contents, as far as its status tells.
bool sameStatus(const struct stat& a, const struct stat& b) {
    if (a.st_dev != b.st_dev || a.st_ino != b.st_ino ||
        (a.st_mode & S_IFMT) != (b.st_mode & S_IFMT))
        return false;
    // Only a regular file's contents are read; anything else reads as empty whatever it holds.
    if (!S_ISREG(a.st_mode))
        return true;
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Tests `path` with stat(); throws when the answer cannot be told.
Look statPath(const QString& path) {
    Look look;
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return look; // no file can have this name
    if (::stat(name.constData(), &look.status) == 0) {
        look.exists = true;
        return look;
    }
    if (isMissing(errno))
        return look;
    throw ReadFailure{path, errno};
}

// The bytes of the file, or none when nothing or no regular file is there; `look` says what was
// there, as the status of the opened file tells. Opening does not wait (a FIFO would wait for a
// writer). A file that grew since, or whose size the system does not know (procfs reports 0), is
// read until the system reports its end.
QByteArray readBytes(const QString& path, Look& look) {
    look = Look();
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return {};
    // Opened first without following a link at its end, which tells the walk of the links
    // (dependencies()) that there is none there; only a link there is opened again.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.constData(), kFlags | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    // Opened, or missing: a link at its end, even one that leads nowhere, fails with ELOOP.
    look.plainEnd = fd >= 0 || errno == ENOENT;
    if (fd < 0 && errno == ELOOP) {
        do {
            fd = ::open(name.constData(), kFlags);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        const int openError = errno;
        if (isMissing(openError))
            return {};
        // A socket cannot be opened at all, nor a directory or FIFO one may not read; they
        // read as empty like any other entry that is not a regular file.
        if (::stat(name.constData(), &look.status) == 0 && !S_ISREG(look.status.st_mode)) {
            look.exists = true;
            return {};
        }
        throw ReadFailure{path, openError};
    }
    const Descriptor file(fd);
    if (::fstat(file.get(), &look.status) != 0)
        throw ReadFailure{path, errno};
    look.exists = true;
    if (!S_ISREG(look.status.st_mode))
        return {};

    QByteArray bytes;
    if (!readToEnd(file.get(), look.status.st_size, &bytes))
        throw ReadFailure{path, errno};
    return bytes;
}

// What a file held, for the check at the end of the run where its status cannot tell: Qt's hash
// of the bytes (64 bits, with a fixed seed) with their count; a save is no attack on it.
QByteArray digestOf(const QByteArray& bytes) {
    const size_t hash = qHashBits(bytes.constData(), size_t(bytes.size()), 0x9e3779b97f4a7c15u);
    QByteArray digest(sizeof hash + sizeof(qsizetype), Qt::Uninitialized);
    const qsizetype size = bytes.size();
    std::memcpy(digest.data(), &hash, sizeof hash);
    std::memcpy(digest.data() + sizeof hash, &size, sizeof size);
    return digest;
}

QString decodeText(const QByteArray& bytes) {
    // The whole file in one step: a sequence is never cut by a slice of the input.
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// The directory that holds `path`, as the path is written.
QString directoryOf(const QString& path) {
    return QFileInfo(path).path();
}

// What the walk of a path's directory found, for the other paths in it: nothing when a part of it
// is missing, else the directory as the walk spells it.
using WalkedDirectories = QHash<QString, std::optional<QString>>;

// Adds to `directories` the directory that holds each symbolic link that `path` passes through,
// as opening it would follow them, link texts included. `linkTexts` keeps what each prefix is:
// its link text, or a null string when it is no link. `plainEnd`: the path's last part is known
// to be no link. `walked`, when given, keeps the walk of the path's directory for the next path in
// the same directory.
void addLinkDirectories(const QString& path, int depth, QSet<QString>& directories,
                        QHash<QString, QString>& linkTexts, bool plainEnd = false,
                        WalkedDirectories* walked = nullptr) {
    // Links followed in one path before it counts as a loop, as in the kernel.
    constexpr int kMaxLinks = 40;
    if (depth > kMaxLinks)
        return;
    // A path whose directory was walked and whose last part is no link adds nothing more.
    const bool memo = walked && depth == 0 && !path.endsWith(u'/') && path.contains(u'/');
    if (memo && plainEnd && walked->contains(path.left(path.lastIndexOf(u'/'))))
        return;
    const bool absolute = path.startsWith(u'/');
    QString here = absolute ? QStringLiteral("/") : QString();
    const QList<QStringView> parts = QStringView(path).split(u'/', Qt::SkipEmptyParts);
    // One part: false when the rest of the path is not reached.
    const auto step = [&](qsizetype i) {
        const QStringView part = parts[i];
        const QString parent = here.isEmpty() ? QStringLiteral(".") : here;
        if (!here.isEmpty() && !here.endsWith(u'/'))
            here += u'/';
        here += part;
        if (part == u"." || part == u"..")
            return true;
        if (plainEnd && i == parts.size() - 1)
            return true;
        auto known = linkTexts.constFind(here);
        if (known == linkTexts.constEnd()) {
            const QByteArray name = QFile::encodeName(here);
            struct stat status;
            QString text;
            if (::lstat(name.constData(), &status) != 0)
                text = QStringLiteral("\0"); // nothing there: the rest of the path is not reached
            else if (S_ISLNK(status.st_mode)) {
                QByteArray target(PATH_MAX, Qt::Uninitialized);
                const ssize_t size =
                    ::readlink(name.constData(), target.data(), size_t(target.size()));
                text = size > 0 ? QFile::decodeName(target.left(size)) : QStringLiteral("\0");
            }
            known = linkTexts.insert(here, text);
        }
        const QString& text = known.value();
        if (text.isNull())
            return true; // no link
        if (text == QStringView(u"\0", 1))
            return false;
        directories.insert(parent);
        addLinkDirectories(text.startsWith(u'/') ? text : parent + u'/' + text, depth + 1,
                           directories, linkTexts);
        return true;
    };
    qsizetype first = 0;
    // The directory's parts are walked once for all the paths in it.
    if (memo && parts.size() > 1) {
        const QString directory = path.left(path.lastIndexOf(u'/'));
        auto known = walked->constFind(directory);
        if (known == walked->constEnd()) {
            bool reached = true;
            for (qsizetype i = 0; reached && i + 1 < parts.size(); ++i)
                reached = step(i);
            known = walked->insert(directory, reached ? std::optional(here) : std::nullopt);
        }
        if (!known.value())
            return;
        here = *known.value();
        first = parts.size() - 1;
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        if (!step(i))
            return;
    }
}

} // namespace

struct InputRun::Entry {
    enum class Seen { Nothing, Tested, Read };
    QString path;
    Seen seen = Seen::Nothing;
    Look look;            // the first look; once read, the status of the opened file
    bool failed = false;  // the test or the read threw
    int error = 0;        // the errno it threw with
    bool changed = false; // a later look already saw another file
    bool tells = true;    // once read: its status tells a change of its bytes
    QByteArray digest;    // once read, where its status cannot tell: digestOf() its bytes
};

bool statusTellsChanges(const struct stat& status, qsizetype bytesRead, timespec runStart) {
    // Longer than the tick of any file system's clock, and than a small skew of a file server's.
    constexpr time_t kSettled = 10;
    if (status.st_size != bytesRead)
        return false;
    const timespec& changed = status.st_ctim.tv_sec > status.st_mtim.tv_sec ||
                                      (status.st_ctim.tv_sec == status.st_mtim.tv_sec &&
                                       status.st_ctim.tv_nsec > status.st_mtim.tv_nsec)
                                  ? status.st_ctim
                                  : status.st_mtim;
    return changed.tv_sec < runStart.tv_sec - kSettled;
}

InputRun::InputRun() {
    ::clock_gettime(CLOCK_REALTIME, &start_);
}
InputRun::~InputRun() = default;

InputRun::Entry& InputRun::entry(const QString& path) {
    const auto known = index_.constFind(path);
    if (known != index_.constEnd())
        return entries_[size_t(known.value())];
    index_.insert(path, qsizetype(entries_.size()));
    entries_.push_back(Entry{});
    entries_.back().path = path;
    return entries_.back();
}

QList<InputRun::Input> InputRun::inputs() const {
    QList<Input> inputs;
    for (const Entry& e : entries_) {
        inputs.append({e.path, e.look.exists, e.look.exists && S_ISREG(e.look.status.st_mode),
                       e.look.status.st_dev, e.look.status.st_ino});
    }
    return inputs;
}

std::optional<QString> InputRun::changedInput() const {
    for (const Entry& e : entries_) {
        if (e.changed)
            return e.path;
        if (e.failed || e.seen == Entry::Seen::Nothing)
            continue;
        Look now;
        try {
            now = statPath(e.path);
        } catch (const ReadFailure&) {
            return e.path; // it could be told before
        }
        if (now.exists != e.look.exists)
            return e.path;
        // A path that was only tested matters by its existence; a read one by what it is.
        if (e.seen != Entry::Seen::Read || !e.look.exists)
            continue;
        if (!sameStatus(e.look.status, now.status))
            return e.path;
        // A regular file whose status cannot tell is read again, its status taken from the
        // opened file, and its bytes compared.
        if (S_ISREG(e.look.status.st_mode) && !e.tells) {
            try {
                Look again;
                const QByteArray bytes = readBytes(e.path, again);
                if (!again.exists || !sameStatus(e.look.status, again.status) ||
                    digestOf(bytes) != e.digest)
                    return e.path;
            } catch (const ReadFailure&) {
                return e.path;
            }
        }
    }
    return std::nullopt;
}

const InputRun::DirectoryLook& InputRun::lookAt(const QString& dir) const {
    auto known = directories_.constFind(dir);
    if (known == directories_.constEnd()) {
        struct stat status;
        DirectoryLook look;
        if (::stat(QFile::encodeName(dir).constData(), &status) == 0)
            look = {true, S_ISDIR(status.st_mode), DirectoryId(status.st_dev, status.st_ino)};
        known = directories_.insert(dir, look);
    }
    return known.value();
}

template <typename Visit>
bool InputRun::forEachDependedDirectory(Visit visit) const {
    const auto existing = [this](const QString& dir) { return lookAt(dir).exists; };
    // 1. The directory that holds each path, or for a missing one its nearest existing ancestor,
    // whose time stamp changes when an entry appears or disappears.
    QSet<QString> seen;
    for (const Entry& e : entries_) {
        if (e.path.isEmpty())
            continue;
        QString dir = directoryOf(e.path);
        if (!e.look.exists) {
            while (!seen.contains(dir) && !existing(dir)) {
                const QString parent = directoryOf(dir);
                if (parent == dir)
                    break;
                dir = parent;
            }
        }
        if (!seen.contains(dir) && (e.look.exists || existing(dir))) {
            seen.insert(dir);
            if (visit(dir))
                return true;
        }
    }
    // 2. The directory that holds each symbolic link a path passes through.
    QSet<QString> linkDirectories;
    WalkedDirectories walked;
    for (const Entry& e : entries_) {
        if (!e.path.isEmpty())
            addLinkDirectories(e.path, 0, linkDirectories, linkTexts_,
                               e.look.plainEnd && !e.path.endsWith(u'/'), &walked);
    }
    for (const QString& dir : std::as_const(linkDirectories)) {
        if (!seen.contains(dir)) {
            seen.insert(dir);
            if (visit(dir))
                return true;
        }
    }
    return false;
}

QStringList InputRun::dependencies() const {
    QSet<QString> paths;
    for (const Entry& e : entries_) {
        if (!e.path.isEmpty() && e.look.exists)
            paths.insert(e.path);
    }
    forEachDependedDirectory([&paths](const QString& dir) {
        paths.insert(dir);
        return false;
    });
    return checkedList(paths);
}

bool InputRun::dependsOnAnyOf(const std::vector<DirectoryId>& directories) const {
    const auto among = [&](const DirectoryId& id) {
        return std::find(directories.begin(), directories.end(), id) != directories.end();
    };
    // A path that is itself a directory, as its first look found it.
    for (const Entry& e : entries_) {
        if (e.look.exists && S_ISDIR(e.look.status.st_mode) &&
            among(DirectoryId(e.look.status.st_dev, e.look.status.st_ino)))
            return true;
    }
    return forEachDependedDirectory([&](const QString& dir) {
        const DirectoryLook& look = lookAt(dir);
        return look.directory && among(look.id);
    });
}

QStringList InputRun::entryNames(const QString& directory) {
    // The C library's listing, whose allocation failing is told from a directory that cannot be
    // listed (QDir's listing tells them apart by nothing, and would lose the suggestion).
    QStringList names;
    DIR* listing = ::opendir(QFile::encodeName(directory).constData());
    if (!listing) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return names;
    }
    const auto close = qScopeGuard([listing] { ::closedir(listing); });
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QFile::decodeName(entry->d_name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool InputRun::pathExists(const QString& path) {
    Entry& e = entry(path);
    if (e.failed)
        throw ReadFailure{path, e.error};
    if (e.seen == Entry::Seen::Nothing) {
        try {
            e.look = statPath(path);
        } catch (const ReadFailure& failure) {
            e.failed = true;
            e.error = failure.error;
            throw;
        }
        e.seen = Entry::Seen::Tested;
    }
    return e.look.exists;
}

QString InputRun::readTextFile(const QString& path) {
    QString text = readRawTextFile(path);
    text.remove(u'\r');
    return text;
}

QString InputRun::readRawTextFile(const QString& path) {
    return decodeText(readInputFile(path).value_or(QByteArray()));
}

std::optional<QString> InputRun::readRawTextIfExists(const QString& path) {
    // A path looked at before is what its first look found.
    if (index_.contains(path) && !pathExists(path))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readInputFile(path);
    if (!entries_[size_t(index_.value(path))].look.exists)
        return std::nullopt;
    return decodeText(bytes.value_or(QByteArray()));
}

std::optional<QByteArray> InputRun::readInputFile(const QString& path) {
    Look look;
    using Seen = Entry::Seen;
    Entry& e = entry(path);
    if (e.failed)
        throw ReadFailure{path, e.error};
    // A path found missing stays missing for the rest of the run.
    if (e.seen != Seen::Nothing && !e.look.exists)
        return std::nullopt;
    QByteArray bytes;
    try {
        bytes = readBytes(path, look);
    } catch (const ReadFailure& failure) {
        e.failed = true;
        e.error = failure.error;
        throw;
    }
    // A file tested or read before must still be the file the run saw then.
    if (e.seen != Seen::Nothing && (!look.exists || !sameStatus(e.look.status, look.status)))
        e.changed = true;
    // Where the status cannot tell a change of the bytes, they are kept as a digest, for a later
    // read in the run and for the check after it. A file read again must hold the bytes it held:
    // by its digest, or where its status told, by their count.
    const bool tells =
        !S_ISREG(look.status.st_mode) || statusTellsChanges(look.status, bytes.size(), start_);
    if (e.seen == Seen::Read && !e.changed && (e.tells ? !tells : e.digest != digestOf(bytes)))
        e.changed = true;
    e.tells = tells;
    e.digest = tells ? QByteArray() : digestOf(bytes);
    e.look = look;
    e.seen = Seen::Read;
    if (!look.exists || !S_ISREG(look.status.st_mode))
        return std::nullopt;
    return bytes;
}

QList<QStringView> textLines(const QString& text) {
    QList<QStringView> lines;
    forEachTextLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

} // namespace loomcast
