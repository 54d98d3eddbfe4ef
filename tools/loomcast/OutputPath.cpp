// Following an output path as the kernel does. The directory parts are opened by the kernel; the
// last component is followed here, link by link, so that a regular file can be replaced in its
// own directory while the links to it stay, and so that a path into the process's own descriptor
// directory (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is known as the descriptor it names. The
// record of the descriptors the process started with says which of those may be written. The
// check that no output destroys an input or another output compares where the paths lead.

#include "OutputPath.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <utility>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcast {

namespace {

// Links followed at the end of a path before it counts as a loop, as in the kernel.
constexpr int kMaxLinks = 40;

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

} // namespace

std::vector<int> openDescriptors() {
    std::vector<int> numbers;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) {
        // Without the list, a path such as /dev/stdout could not be written.
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return numbers;
    }
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        bool isNumber = false;
        const int fd = QByteArray(entry->d_name).toInt(&isNumber);
        if (isNumber && fd != own)
            numbers.push_back(fd);
    }
    ::closedir(listing);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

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

namespace {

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

// The nearest existing directory of a path whose directory is missing, and the rest of the path
// below it, its empty and "." parts dropped: the name such an output would create, for telling it
// from other outputs whose directories are missing too (a --graph-dir made by the run).
OutputKey missingDirectoryKey(const QByteArray& path) {
    OutputKey key;
    QList<QByteArray> parts = path.split('/');
    QByteArray base = path.startsWith('/') ? QByteArray("/") : QByteArray(".");
    QList<QByteArray> rest;
    for (const QByteArray& part : parts) {
        if (!part.isEmpty() && part != ".")
            rest.append(part);
    }
    // The longest leading run of existing directories.
    qsizetype existing = 0;
    QByteArray directory = base;
    struct stat status;
    if (::stat(base.constData(), &status) != 0)
        return key;
    for (qsizetype i = 0; i + 1 < rest.size(); ++i) {
        const QByteArray next = (directory == "/" ? directory : directory + '/') + rest[i];
        struct stat here;
        if (::stat(next.constData(), &here) != 0 || !S_ISDIR(here.st_mode))
            break;
        directory = next;
        status = here;
        existing = i + 1;
    }
    if (existing + 1 == rest.size())
        return key; // the directory exists: no missing directory is on the way
    // The rest of the path from the missing directory on, joined a part at a time (see
    // CheckedList.h for mid()).
    QByteArray missing;
    for (qsizetype i = existing; i < rest.size(); ++i)
        missing += (i > existing ? "/" : "") + rest[i];
    key = {OutputKey::NewName, status.st_dev, status.st_ino, missing, false};
    return key;
}

OutputKey outputKey(const QByteArray& path, const Target& target) {
    OutputKey key;
    struct stat status;
    switch (target.kind) {
    case Target::Unreachable:
        if (target.error == ENOENT)
            key = missingDirectoryKey(path);
        break;
    case Target::OwnDescriptor:
        // A descriptor open on a regular file writes that file like any other path to it.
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

OutputKey outputKey(const QByteArray& path) {
    return outputKey(path, resolve(path));
}

} // namespace

std::optional<Diagnostic> outputPathConflict(const QList<QByteArray>& outputs,
                                             const std::vector<Target>& targets,
                                             const QList<InputRun::Input>& inputs) {
    QList<OutputKey> keys;
    bool newNames = false;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        keys.append(outputKey(outputs[i], targets[size_t(i)]));
        newNames = newNames || keys.back().kind == OutputKey::NewName;
    }
    // The files the run read, and, where an output makes a new name, the names it found
    // missing, as an output would reach them.
    QList<OutputKey> inputKeys;
    for (const InputRun::Input& input : inputs) {
        if (input.regular)
            inputKeys.append({OutputKey::File, input.device, input.inode, {}, false});
        else if (!input.exists && newNames)
            inputKeys.append(outputKey(QFile::encodeName(input.path)));
    }
    QList<OutputKey> earlier;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const QByteArray& output = outputs[i];
        const OutputKey& key = keys[i];
        if (inputKeys.contains(key))
            return Diagnostic{{output, {}}, "'" + output + "' is an input of this run"};
        if (earlier.contains(key))
            return Diagnostic{{output, {}}, "'" + output + "' is named by two outputs"};
        earlier.append(key);
    }
    return std::nullopt;
}

} // namespace loomcast
