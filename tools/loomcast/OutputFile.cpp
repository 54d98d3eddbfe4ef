// Saving a generated file. The path is followed the way the kernel follows it, and the bytes
// then take one of three roads: through one of the process's own descriptors, through a file
// that is not a regular one (a pipe, a device), or into a temporary file beside a regular target
// that is renamed over it only once every byte of it is written, synced and closed.

#include "OutputFile.h"

#include "Diagnostics.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcast {

namespace {

// Links followed at the end of a path before it counts as a loop, as in the kernel.
constexpr int kMaxLinks = 40;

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

// A descriptor that is closed when it goes out of scope, unless close() reported on it first.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closes the descriptor now; false when the kernel reported an error at close.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Where a path leads.
struct Target {
    enum Kind { Unreachable, OwnDescriptor, Existing, Absent };
    Kind kind = Unreachable;
    int error = 0;        // Unreachable: why
    int descriptor = -1;  // OwnDescriptor: the process's descriptor the path names
    Descriptor directory; // Existing, Absent: the directory that holds the file
    QByteArray name;      // Existing, Absent: its name in that directory
    struct stat status {};
};

// Splits `path` into its directory part and its last component; false when the path can only
// name a directory.
bool splitPath(const QByteArray& path, QByteArray* directory, QByteArray* name) {
    const qsizetype slash = path.lastIndexOf('/');
    *name = path.mid(slash + 1);
    *directory = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    return !name->isEmpty() && *name != "." && *name != "..";
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The descriptors that were open when the process started, sorted: the only ones a path such
// as /dev/fd/N is written through. Those the process opened itself (Qt's event descriptors,
// say) take the lowest free numbers, also that of a standard stream that was closed.
std::vector<int>& inheritedDescriptors() {
    static std::vector<int> numbers;
    return numbers;
}

// Taken by a static initialiser, before main() creates the application object.
[[maybe_unused]] const bool kInheritedDescriptorsNoted = (noteInheritedDescriptors(), true);

bool wasInherited(int fd) {
    const std::vector<int>& numbers = inheritedDescriptors();
    return std::binary_search(numbers.begin(), numbers.end(), fd);
}

// The number of the descriptor that `name` in `directory` stands for, when that directory is the
// process's own descriptor directory in /proc (where /dev/fd and /dev/stdout lead); else -1.
int ownDescriptor(int directory, const QByteArray& name) {
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    if (!isNumber || number < 0 || name.front() < '0' || name.front() > '9')
        return -1;
    struct stat here, own;
    if (::fstat(directory, &here) != 0)
        return -1;
    for (const char* ownDirectory : {"/proc/self/fd", "/proc/thread-self/fd"}) {
        if (::stat(ownDirectory, &own) == 0 && sameFile(here, own))
            return number;
    }
    return -1;
}

QByteArray readLink(int directory, const QByteArray& name) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlinkat(directory, name.constData(), text.data(), text.size());
    if (size < 0 || size >= text.size())
        return {};
    text.truncate(size);
    return text;
}

// Follows `path` as opening it would: every link on the way, a dangling link at the end to the
// file it names. The directory parts are left to the kernel; the last component is followed here,
// so that the file can be replaced in its own directory and the links stay.
Target resolve(const QByteArray& path) {
    Target target;
    QByteArray directory;
    QByteArray name;
    target.error = path.contains('\0') ? EINVAL : EISDIR;
    if (path.contains('\0') || !splitPath(path, &directory, &name))
        return target;
    int base = AT_FDCWD;
    for (int links = 0;; ++links) {
        Descriptor next(::openat(base, directory.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.valid()) {
            target.error = errno;
            return target;
        }
        target.directory = std::move(next);
        target.name = name;
        const int here = target.directory.get();
        if (::fstatat(here, name.constData(), &target.status, AT_SYMLINK_NOFOLLOW) != 0) {
            target.kind = errno == ENOENT ? Target::Absent : Target::Unreachable;
            target.error = errno;
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.kind = Target::Existing;
            return target;
        }
        target.descriptor = ownDescriptor(here, name);
        if (target.descriptor >= 0) {
            target.kind = Target::OwnDescriptor;
            return target;
        }
        // A relative link text is read from the link's own directory.
        target.error = ELOOP;
        if (links == kMaxLinks)
            return target;
        const QByteArray text = readLink(here, name);
        target.error = text.endsWith('/') ? EISDIR : EINVAL;
        if (!splitPath(text, &directory, &name))
            return target;
        base = here;
    }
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
    QByteArray held(bytes.size() + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (ssize_t n; size < held.size(); size += n) {
        n = ::read(file.get(), held.data() + size, std::size_t(held.size() - size));
        if (n < 0 && errno == EINTR)
            n = 0;
        else if (n <= 0)
            break;
    }
    return size == bytes.size() && held.startsWith(bytes);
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

// What an output path would overwrite, for telling outputs and inputs apart: the regular file it
// leads to (written through a descriptor of the process's own, or replaced), or the name it would
// create in its directory.
struct OutputKey {
    enum Kind { None, File, NewName };
    Kind kind = None;
    dev_t device = 0; // File: the file's; NewName: its directory's
    ino_t inode = 0;
    QByteArray name; // NewName only
    bool ownDescriptor = false;

    bool operator==(const OutputKey& other) const {
        return kind != None && kind == other.kind && device == other.device &&
               inode == other.inode && name == other.name;
    }
};

OutputKey outputKey(const QByteArray& path) {
    OutputKey key;
    const Target target = resolve(path);
    struct stat status;
    switch (target.kind) {
    case Target::Unreachable:
        break;
    case Target::OwnDescriptor:
        if (::fstat(target.descriptor, &status) == 0 && S_ISREG(status.st_mode))
            key = {OutputKey::File, status.st_dev, status.st_ino, {}, true};
        break;
    case Target::Existing:
        if (S_ISREG(target.status.st_mode))
            key = {OutputKey::File, target.status.st_dev, target.status.st_ino, {}, false};
        break;
    case Target::Absent:
        if (::fstat(target.directory.get(), &status) == 0)
            key = {OutputKey::NewName, status.st_dev, status.st_ino, target.name, false};
        break;
    }
    return key;
}

} // namespace

void noteInheritedDescriptors() {
    std::vector<int>& numbers = inheritedDescriptors();
    numbers.clear();
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return;
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        bool isNumber = false;
        const int fd = QByteArray(entry->d_name).toInt(&isNumber);
        if (isNumber && fd != own)
            numbers.push_back(fd);
    }
    ::closedir(listing);
    std::sort(numbers.begin(), numbers.end());
}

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

namespace loomcast {

bool checkOutputPaths(const QList<QByteArray>& outputs, const QList<InputRun::Input>& inputs) {
    // The files the run read and the names it found missing, as an output would reach them.
    QList<OutputKey> inputKeys;
    for (const InputRun::Input& input : inputs) {
        if (input.regular)
            inputKeys.append({OutputKey::File, input.device, input.inode, {}, false});
        else if (!input.exists)
            inputKeys.append(outputKey(QFile::encodeName(input.path)));
    }
    QList<OutputKey> earlier;
    for (const QByteArray& output : outputs) {
        const OutputKey key = outputKey(output);
        if (inputKeys.contains(key)) {
            reportErrorAt({output, {}}, "'%s' is an input of this run", output.constData());
            return false;
        }
        // Written through a descriptor, one output follows the other; only a file that is
        // replaced can be lost to a second output.
        if (!key.ownDescriptor && earlier.contains(key)) {
            reportErrorAt({output, {}}, "'%s' is named by two outputs", output.constData());
            return false;
        }
        if (!key.ownDescriptor)
            earlier.append(key);
    }
    return true;
}

} // namespace loomcast
