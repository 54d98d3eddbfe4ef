// Saving a generated file. The path is followed as the kernel follows it (OutputPath.cpp), and the
// bytes then take one of three roads: through one of the process's own descriptors, through a
// file that is not a regular one (a pipe, a device), or into a temporary file beside a regular
// target that is renamed over it only once every byte of it is written, synced and closed. A
// regular file that already holds the bytes is left untouched.

#include "OutputFile.h"
#include "OutputPath.h"

#include "Diagnostics.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcast {

namespace {

// How a save ended, with the system's errno for a failure.
struct SaveResult {
    enum Kind { Saved, OpenFailed, WriteFailed };
    Kind kind = Saved;
    int error = 0;
};

SaveResult openFailed(int error = errno) {
    return {SaveResult::OpenFailed, error};
}

SaveResult writeFailed(int error = errno) {
    return {SaveResult::WriteFailed, error};
}

// Writes all of `bytes`, also to a descriptor that was left non-blocking.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return false;
        } else if (n == 0) {
            errno = EIO;
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// False when the data written to `fd` may not all have reached the disk; a file that cannot be
// synced at all is no failure.
bool syncToDisk(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// The descriptor is written at its current position and stays open, whatever it is open on.
SaveResult writeThroughDescriptor(int fd, const QByteArray& bytes) {
    if (!wasInherited(fd))
        return openFailed(EBADF);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return openFailed(flags < 0 ? errno : EBADF);
    // Whatever the stdio streams still hold for the descriptor comes before the file.
    std::fflush(nullptr);
    return writeAll(fd, bytes) ? SaveResult{} : writeFailed();
}

// A pipe or a device cannot be replaced by a rename, and must not be: write through it.
SaveResult writeThroughFile(const Target& target, const QByteArray& bytes) {
    Descriptor file(::openat(target.directory.get(), target.name.constData(),
                             O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return openFailed();
    const bool written = writeAll(file.get(), bytes);
    return file.close() && written ? SaveResult{} : writeFailed();
}

// True when the regular file already holds exactly `bytes`; a file that cannot be read counts as
// different.
bool holdsBytes(const Target& target, const QByteArray& bytes) {
    if (!S_ISREG(target.status.st_mode) || target.status.st_size != bytes.size())
        return false;
    Descriptor file(::openat(target.directory.get(), target.name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return false;
    QByteArray held;
    return readToEnd(file.get(), target.status.st_size, &held) && held == bytes;
}

// In a directory that refuses removals (append-only or immutable), a temporary file could be
// neither renamed over the target nor removed again.
bool refusesRemoval(int directory) {
    int flags = 0;
    return ::ioctl(directory, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// The temporary name of a file beside `name` in `directory`: "<name>.XXXXXX" with six random
// letters and digits, the name cut short when the whole would be longer than the directory allows.
QByteArray temporaryName(int directory, const QByteArray& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const long longest = ::fpathconf(directory, _PC_NAME_MAX);
    QByteArray candidate = name.left((longest > 0 ? longest : NAME_MAX) - 7) + '.';
    for (int i = 0; i < 6; ++i)
        candidate += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return candidate;
}

// The file the bytes go into before it replaces the target. Where the file system can, it has no
// name while it is written (O_TMPFILE), so that a run killed before it is complete leaves nothing;
// it is named only once it is complete. Elsewhere it is named from the start.
class TemporaryFile {
public:
    TemporaryFile(int directory, const QByteArray& target)
        : directory_(directory), target_(target) {
        // Naming an unnamed file goes through its link in /proc.
        if (::access("/proc/self/fd", X_OK) == 0)
            file_ = Descriptor(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (!file_.valid())
            file_ = createNamed();
    }
    ~TemporaryFile() {
        if (!name_.isEmpty())
            ::unlinkat(directory_, name_.constData(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return file_.valid(); }
    int get() const { return file_.get(); }

    // Gives the complete file its temporary name, when it has none yet, and closes it; false when
    // it cannot be named or the kernel reported an error at close.
    bool finish() {
        if (name_.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_.get());
            for (int attempt = 0; attempt < 100 && name_.isEmpty(); ++attempt) {
                const QByteArray candidate = temporaryName(directory_, target_);
                if (::linkat(AT_FDCWD, self.constData(), directory_, candidate.constData(),
                             AT_SYMLINK_FOLLOW) == 0)
                    name_ = candidate;
                else if (errno != EEXIST)
                    break;
            }
            if (name_.isEmpty())
                return false;
        }
        return file_.close();
    }

    // Renames the file over the target; false when that is refused.
    bool replaceTarget() {
        if (::renameat(directory_, name_.constData(), directory_, target_.constData()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    Descriptor createNamed() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate = temporaryName(directory_, target_);
            Descriptor file(::openat(directory_, candidate.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (file.valid()) {
                name_ = candidate;
                return file;
            }
            if (errno != EEXIST)
                break;
        }
        return Descriptor();
    }

    int directory_;
    QByteArray target_;
    Descriptor file_;
    QByteArray name_; // the temporary name, once it has one; removed again unless renamed
};

// Writes a temporary file beside the target and renames it over the target once it is complete,
// synced and closed; on any failure the temporary file is removed and the target is untouched.
SaveResult replaceFile(const Target& target, const QByteArray& bytes) {
    const int directory = target.directory.get();
    const bool replacing = target.kind == Target::Existing;
    if (replacing && ::faccessat(directory, target.name.constData(), W_OK, AT_EACCESS) != 0)
        return openFailed();
    // The directory opened for reading too, for its flags and for the sync after the rename; one
    // that may not be read is still written, unsynced.
    const Descriptor listing(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.valid() && refusesRemoval(listing.get()))
        return openFailed(EPERM);

    TemporaryFile file(directory, target.name);
    if (!file.valid())
        return openFailed();
    // The rename installs the temporary file's own inode, created with the mode a fresh file
    // gets; a replaced file passes its permission bits on to it here.
    if (replacing)
        (void)::fchmod(file.get(), target.status.st_mode & 07777);
    if (!writeAll(file.get(), bytes) || !syncToDisk(file.get()) || !file.finish())
        return writeFailed();
    if (!file.replaceTarget())
        return openFailed();
    if (listing.valid() && !syncToDisk(listing.get()))
        return writeFailed();
    return SaveResult{};
}

SaveResult save(const Target& target, const QByteArray& bytes) {
    switch (target.kind) {
    case Target::Unreachable:
        return openFailed(target.error);
    case Target::OwnDescriptor:
        return writeThroughDescriptor(target.descriptor, bytes);
    case Target::Absent:
        return replaceFile(target, bytes);
    case Target::Existing:
        if (S_ISDIR(target.status.st_mode))
            return openFailed(EISDIR);
        if (!S_ISREG(target.status.st_mode))
            return writeThroughFile(target, bytes);
        if (holdsBytes(target, bytes))
            return SaveResult{};
        return replaceFile(target, bytes);
    }
    return openFailed(EINVAL);
}

} // namespace

bool writeOutputFile(const QString& path, const QByteArray& bytes) {
    return writeOutputFile(QFile::encodeName(path), bytes);
}

bool writeOutputFile(const QByteArray& nativePath, const QByteArray& bytes) {
    const SaveResult result = save(resolve(nativePath), bytes);
    const Location where{nativePath, {}};
    switch (result.kind) {
    case SaveResult::Saved:
        return true;
    case SaveResult::OpenFailed:
        reportSystemErrorAt(where, result.error, "failed to open '%s' for writing",
                            nativePath.constData());
        return false;
    case SaveResult::WriteFailed:
        reportSystemErrorAt(where, result.error, "failed to write '%s'", nativePath.constData());
        return false;
    }
    return false;
}

} // namespace loomcast
