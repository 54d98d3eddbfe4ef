// Saving a generated file. The path is followed as the kernel follows it (OutputPath.cpp), and the
// bytes then take one of three roads: through one of the process's own descriptors, through a
// file that is not a regular one (a pipe, a device), or into a temporary file beside a regular
// target that is renamed over it only once every byte of it is written, synced and closed. A
// regular file that already holds the bytes is left untouched.

#include "OutputRun.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace loomcast {

// How a save ended, with the system's errno for a failure.
struct OutputRun::SaveResult {
    enum Kind { Saved, OpenFailed, WriteFailed };
    Kind kind = Saved;
    int error = 0;
};

namespace {

using SaveResult = OutputRun::SaveResult;

// The random suffix of a temporary file's name: this many letters and digits.
constexpr int kTemporarySuffixLength = 6;

// The name of a temporary file that replaces `target` in `directory`: the prefix
// ".<target>.loomcast-tmp.", cut short when the whole would be longer than the directory allows,
// and a random suffix of letters and digits, so that runs writing one output at once never share
// a temporary. It is kept in a buffer of its own: saving an output allocates nothing once the
// first output is replaced, so that running out of memory then cannot stop the writes half-way.
class TemporaryName {
public:
    TemporaryName(int directory, const QByteArray& target) {
        static constexpr char kMarker[] = ".loomcast-tmp.";
        const long longest = ::fpathconf(directory, _PC_NAME_MAX);
        // The dot before the name, the marker (its size counts its NUL) and the suffix must fit,
        // in the directory's longest name and in the buffer.
        const long room = (longest > 0 && longest < NAME_MAX ? longest : NAME_MAX) -
                          long(sizeof kMarker) - kTemporarySuffixLength;
        const std::size_t kept =
            room > 0 ? std::min(std::size_t(room), std::size_t(target.size())) : 0;
        text_[0] = '.';
        std::memcpy(text_ + 1, target.constData(), kept);
        std::memcpy(text_ + 1 + kept, kMarker, sizeof kMarker);
        prefixLength_ = 1 + kept + sizeof kMarker - 1;
        randomize();
    }

    const char* text() const { return text_; }

    // True when `name` is one of these names: the prefix and a suffix of the suffix's length.
    bool matches(const char* name) const {
        return std::strncmp(name, text_, prefixLength_) == 0 &&
               std::strlen(name) == prefixLength_ + kTemporarySuffixLength;
    }

    // A new random suffix.
    void randomize() {
        static constexpr char kDigits[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        for (int i = 0; i < kTemporarySuffixLength; ++i)
            text_[prefixLength_ + std::size_t(i)] =
                kDigits[QRandomGenerator::system()->bounded(int(sizeof kDigits - 1))];
        text_[prefixLength_ + kTemporarySuffixLength] = '\0';
    }

private:
    char text_[NAME_MAX + 1];
    std::size_t prefixLength_ = 0;
};

// What a save needs of the run: the descriptors it may write through, and the time stamp a
// replaced file gets.
struct SaveContext {
    const std::vector<int>& inherited;
    const std::optional<timespec>& runTime;
    bool touchAfterRename;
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
SaveResult writeThroughDescriptor(const SaveContext& run, int fd, const QByteArray& bytes) {
    if (!std::binary_search(run.inherited.begin(), run.inherited.end(), fd))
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
// different. The file is compared a block at a time, so that a large output is not held twice,
// allocating nothing.
bool holdsBytes(const Target& target, const QByteArray& bytes) {
    if (!S_ISREG(target.status.st_mode) || target.status.st_size != bytes.size())
        return false;
    Descriptor file(::openat(target.directory.get(), target.name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return false;
    // Each read asks for one byte more than is left to compare, so that a file longer than the
    // bytes shows, and a read that stops short of that after the last byte is the file's end.
    char block[65536];
    qsizetype compared = 0;
    for (;;) {
        const size_t wanted =
            size_t(std::min<qsizetype>(sizeof block, bytes.size() - compared + 1));
        const ssize_t got = ::read(file.get(), block, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || compared + got > bytes.size())
            return false;
        if (got == 0)
            return compared == bytes.size();
        if (std::memcmp(block, bytes.constData() + compared, size_t(got)) != 0)
            return false;
        compared += got;
        if (compared == bytes.size() && size_t(got) < wanted)
            return true;
    }
}

// In a directory that refuses removals (append-only or immutable), a temporary file could be
// neither renamed over the target nor removed again.
bool refusesRemoval(int directory) {
    int flags = 0;
    return ::ioctl(directory, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

} // namespace

namespace {

// Gives the file open on `fd` the run's time stamp as its modification time, when there is one.
bool stampWithRunTime(const SaveContext& run, int fd) {
    if (!run.runTime)
        return true;
    const timespec times[2] = {{0, UTIME_OMIT}, *run.runTime};
    return ::futimens(fd, times) == 0;
}

// How many names a temporary file tries before it gives up: a taken name is one another run
// holds, and a random suffix all but never meets one.
constexpr int kNameTries = 16;

// The file the bytes go into before it becomes the target. Where the file system can, it has no
// name while it is written (O_TMPFILE): a new target is then linked straight to its name once the
// file is complete, and a run killed at any point leaves nothing. An existing target is replaced
// from a temporary name, which is loomcast's own beyond doubt (TemporaryName). While the file is
// loomcast's, a second descriptor on it holds an exclusive lock (flock), which the kernel drops
// when the process ends however it ends: the next run that writes the target removes a temporary
// nobody holds, what a killed run left (removeLeftovers()), and never one that a run writing the
// same output at this moment is about to rename. Elsewhere the file is named from the start.
class TemporaryFile {
public:
    TemporaryFile(int directory, const QByteArray& target)
        : directory_(directory), target_(target), name_(directory, target) {
        // Naming an unnamed file goes through its link in /proc.
        if (::access("/proc/self/fd", X_OK) == 0)
            file_ = Descriptor(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file_.valid()) {
            lock_ = Descriptor(::open(selfLink().text, O_RDONLY | O_CLOEXEC));
            if (lock_.valid())
                ::flock(lock_.get(), LOCK_EX | LOCK_NB);
        } else {
            createNamed();
        }
    }
    ~TemporaryFile() {
        if (named_)
            ::unlinkat(directory_, name_.text(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return file_.valid(); }
    int get() const { return file_.get(); }

    // Links the complete, unnamed file straight to the target's name, when the target is still
    // missing; false when it cannot (the file has a name already, or the target appeared).
    bool linkAsTarget() {
        if (named_ || !file_.valid())
            return false;
        if (::linkat(AT_FDCWD, selfLink().text, directory_, target_.constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            return false;
        linked_ = true;
        return true;
    }

    // Gives the complete file a temporary name, when it has none yet and is not linked as the
    // target, and closes the descriptor it was written through (the lock stays); false when it
    // cannot be named or the kernel reported an error at close.
    bool finish() {
        if (!named_ && !linked_) {
            const Link self = selfLink();
            for (int tries = 0; tries < kNameTries && !named_; ++tries) {
                if (tries > 0)
                    name_.randomize();
                if (::linkat(AT_FDCWD, self.text, directory_, name_.text(), AT_SYMLINK_FOLLOW) == 0)
                    named_ = true;
                else if (errno != EEXIST)
                    return false;
            }
            if (!named_)
                return false;
        }
        return file_.close();
    }

    // Renames the file over the target, unless it was linked as the target; false when that is
    // refused.
    bool replaceTarget() {
        if (linked_)
            return true;
        if (::renameat(directory_, name_.text(), directory_, target_.constData()) != 0)
            return false;
        named_ = false;
        return true;
    }

private:
    // The file's link in /proc, in a buffer of its own.
    struct Link {
        char text[32];
    };
    Link selfLink() const {
        Link link;
        std::snprintf(link.text, sizeof link.text, "/proc/self/fd/%d", file_.get());
        return link;
    }

    // Creates the file under a temporary name, and locks it. From its creation to its lock it is
    // visible to another run's removal of leftovers, which takes a file nobody holds: when that
    // run took it in between (it holds the lock, or the name is gone or leads to another file),
    // the file is left to it and another name is tried.
    void createNamed() {
        for (int tries = 0; tries < kNameTries; ++tries) {
            if (tries > 0)
                name_.randomize();
            const char* name = name_.text();
            Descriptor file(::openat(directory_, name,
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!file.valid()) {
                if (errno == EEXIST)
                    continue;
                return;
            }
            Descriptor lock(::openat(directory_, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!lock.valid() && errno == ENOENT)
                continue;
            // A file that cannot be opened or locked here (no read permission, a file system
            // without locks) is written unlocked.
            if (lock.valid()) {
                if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                    continue;
                struct stat opened;
                struct stat named;
                if (::fstat(file.get(), &opened) != 0 ||
                    ::fstatat(directory_, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                    named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
                    continue;
            }
            file_ = std::move(file);
            lock_ = std::move(lock);
            named_ = true;
            return;
        }
    }

    int directory_;
    QByteArray target_;
    TemporaryName name_; // the name it takes, or may take, beside the target before the rename
    Descriptor file_;
    Descriptor lock_;    // holds the lock that tells it from a leftover until it is gone
    bool named_ = false; // it has its temporary name, removed again unless renamed
    bool linked_ = false;
};

// Gives the file now at the target's name the current time.
void touchTarget(const Target& target) {
    const timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    ::utimensat(target.directory.get(), target.name.constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Writes a temporary file beside the target and renames it over the target once it is complete,
// synced and closed; on any failure the temporary file is removed and the target is untouched.
SaveResult replaceFile(const SaveContext& run, const Target& target, const QByteArray& bytes) {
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
    if (!writeAll(file.get(), bytes) || !stampWithRunTime(run, file.get()) ||
        !syncToDisk(file.get()))
        return writeFailed();
    // A new target gets the complete file under its name in one step; one that appeared since
    // is replaced like any other.
    if (!replacing && file.linkAsTarget()) {
        if (!file.finish())
            return writeFailed();
        if (run.touchAfterRename)
            touchTarget(target);
        if (listing.valid() && !syncToDisk(listing.get()))
            return writeFailed();
        return SaveResult{};
    }
    if (!file.finish())
        return writeFailed();
    if (!file.replaceTarget())
        return openFailed();
    if (run.touchAfterRename)
        touchTarget(target);
    if (listing.valid() && !syncToDisk(listing.get()))
        return writeFailed();
    return SaveResult{};
}

// Removes the temporary files that runs killed between naming and renaming left beside the
// target: the names of its temporaries whose lock nobody holds.
void removeLeftovers(const Target& target) {
    const int directory = target.directory.get();
    const TemporaryName temporary(directory, target.name);
    const int listingFd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0)
        return;
    // The C library's listing is the only allocation here: without it, nothing is removed, and
    // the next run tries again.
    DIR* listing = ::fdopendir(listingFd);
    if (!listing) {
        ::close(listingFd);
        return;
    }
    // Each name is removed as the listing meets it; the listing goes on over the others.
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (!temporary.matches(name))
            continue;
        const Descriptor file(
            ::openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened;
        struct stat named;
        if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the file that was locked: nothing took the name in between.
        if (::fstatat(directory, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(directory, name, 0);
    }
    ::closedir(listing);
}

SaveResult save(const SaveContext& run, const Target& target, const QByteArray& bytes) {
    switch (target.kind) {
    case Target::Unreachable:
        return openFailed(target.error);
    case Target::OwnDescriptor:
        return writeThroughDescriptor(run, target.descriptor, bytes);
    case Target::Absent:
        removeLeftovers(target);
        return replaceFile(run, target, bytes);
    case Target::Existing:
        if (S_ISDIR(target.status.st_mode))
            return openFailed(EISDIR);
        if (!S_ISREG(target.status.st_mode))
            return writeThroughFile(target, bytes);
        removeLeftovers(target);
        if (target.holdsOutput.value_or(false) ||
            (!target.holdsOutput && holdsBytes(target, bytes)))
            return SaveResult{};
        return replaceFile(run, target, bytes);
    }
    return openFailed(EINVAL);
}

// Creates the stamp when it is missing and gives it the run's time stamp (or the current time).
SaveResult touchStamp(const SaveContext& run, const Target& target) {
    const timespec times[2] = {{0, UTIME_OMIT}, run.runTime.value_or(timespec{0, UTIME_NOW})};
    switch (target.kind) {
    case Target::Unreachable:
        return openFailed(target.error);
    case Target::OwnDescriptor:
        return openFailed(EINVAL);
    case Target::Existing:
        if (!S_ISREG(target.status.st_mode))
            return openFailed(S_ISDIR(target.status.st_mode) ? EISDIR : EINVAL);
        break;
    case Target::Absent:
        break;
    }
    Descriptor file(::openat(target.directory.get(), target.name.constData(),
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.valid())
        return openFailed();
    if (::futimens(file.get(), times) != 0)
        return writeFailed();
    return file.close() ? SaveResult{} : writeFailed();
}

} // namespace

namespace {

// The directories a run made for its outputs, as mkdir -p makes them; those that are still empty
// when it goes out of scope are removed again, the last made first.
class MadeDirectories {
public:
    MadeDirectories() = default;
    MadeDirectories(const MadeDirectories&) = delete;
    MadeDirectories& operator=(const MadeDirectories&) = delete;
    ~MadeDirectories() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            ::rmdir(it->constData());
    }

    void make(const QByteArray& path) {
        made_.reserve(made_.size() + 1); // before the directory is made: a made one is noted
        if (::mkdir(path.constData(), 0777) == 0)
            made_.push_back(path);
    }

private:
    std::vector<QByteArray> made_;
};

} // namespace

QList<QByteArray> checkOrder(const QList<RenderedOutput>& outputs) {
    QList<QByteArray> paths;
    for (const bool last : {false, true}) {
        for (const RenderedOutput& output : outputs) {
            if (output.checkedLast == last)
                paths.append(output.path);
        }
    }
    return paths;
}

OutputRun::OutputRun(Diagnostics& diagnostics, std::vector<int> inherited)
    : diagnostics_(diagnostics), inherited_(std::move(inherited)) {}

Target OutputRun::targetOf(const QByteArray& nativePath) {
    // The held target when the checks resolved the path (and it could be reached then), else
    // where it leads now.
    for (auto it = held_.begin(); it != held_.end(); ++it) {
        if (it->first == nativePath) {
            Target target = std::move(it->second);
            held_.erase(it);
            if (target.kind != Target::Unreachable)
                return target;
            break;
        }
    }
    return resolve(nativePath);
}

bool OutputRun::reportSave(const QByteArray& nativePath, const SaveResult& result) {
    const Location where{nativePath, {}};
    switch (result.kind) {
    case SaveResult::Saved:
        return true;
    case SaveResult::OpenFailed:
        diagnostics_.reportSystemErrorAt(where, result.error, "failed to open '%s' for writing",
                                         nativePath.constData());
        return false;
    case SaveResult::WriteFailed:
        diagnostics_.reportSystemErrorAt(where, result.error, "failed to write '%s'",
                                         nativePath.constData());
        return false;
    }
    return false;
}

bool OutputRun::checkOutputPaths(const QList<QByteArray>& outputs,
                                 const QList<InputRun::Input>& inputs) {
    held_.clear();
    std::vector<Target> targets;
    for (const QByteArray& path : outputs)
        targets.push_back(resolve(path));
    const std::optional<Diagnostic> conflict = outputPathConflict(outputs, targets, inputs);
    for (qsizetype i = 0; i < outputs.size(); ++i)
        held_.emplace_back(outputs[i], std::move(targets[size_t(i)]));
    if (conflict)
        diagnostics_.report(*conflict);
    return !conflict;
}

void OutputRun::startRunClock(const QByteArray& directory) {
    timespec now{};
    struct stat status;
    const Descriptor probe(::open(directory.isEmpty() ? "." : directory.constData(),
                                  O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (probe.valid() && ::fstat(probe.get(), &status) == 0)
        now = status.st_mtim;
    else
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // One nanosecond earlier: a save in the same tick of the clock, after the run looked at the
    // file, must still be newer than the outputs.
    if (now.tv_nsec > 0) {
        --now.tv_nsec;
    } else {
        --now.tv_sec;
        now.tv_nsec = 999999999;
    }
    runTime_ = now;
}

bool OutputRun::writeOutputFile(const QString& path, const QByteArray& bytes) {
    return writeOutputFile(QFile::encodeName(path), bytes);
}

bool OutputRun::writeOutputFile(const QByteArray& nativePath, const QByteArray& bytes) {
    const Target target = targetOf(nativePath);
    return reportSave(nativePath, save({inherited_, runTime_, touchAfterRename_}, target, bytes));
}

void OutputRun::stopRunClock() {
    runTime_.reset();
    // A replaced output is given the current time after its rename, so that it is no older
    // than the directory the rename changed.
    touchAfterRename_ = true;
}

bool OutputRun::writesInto(const InputRun& inputs, const QList<RenderedOutput>& outputs) {
    // The directories in which an output makes or renames a name: a file made anew, or one
    // replaced. An existing stamp is touched in place, an output that holds its bytes already is
    // left as it is, and a file that is no regular one is written through.
    std::vector<DirectoryId> changed;
    for (const RenderedOutput& output : outputs) {
        const auto held = std::find_if(held_.begin(), held_.end(), [&](const auto& entry) {
            return entry.first == output.path;
        });
        if (held == held_.end())
            continue;
        Target& target = held->second;
        if (!target.directory.valid())
            continue;
        if (target.kind == Target::Existing) {
            if (!S_ISREG(target.status.st_mode) || output.kind != RenderedOutput::Bytes)
                continue;
            target.holdsOutput = holdsBytes(target, output.bytes);
            if (*target.holdsOutput)
                continue;
        } else if (target.kind != Target::Absent) {
            continue;
        }
        struct stat status;
        if (::fstat(target.directory.get(), &status) == 0) {
            const DirectoryId id(status.st_dev, status.st_ino);
            if (std::find(changed.begin(), changed.end(), id) == changed.end())
                changed.push_back(id);
        }
    }
    return !changed.empty() && inputs.dependsOnAnyOf(changed);
}

bool OutputRun::writeOutputs(const QList<RenderedOutput>& outputs) {
    // A library that said something the run did not expect may have handed it a wrong result.
    if (diagnostics_.libraryMessageReported())
        return false;
    // What the saves allocate comes before the first output is replaced: the directories to
    // make are made, and the paths that could not be reached when they were checked (a file in
    // such a directory) are followed again, first. Running out of memory later cannot leave
    // some outputs new and others old. A directory made here that is still empty at the end (a
    // write before its first file failed) is removed again: a failed run makes none.
    MadeDirectories made;
    for (const RenderedOutput& output : outputs) {
        if (output.makeDirectory.isEmpty())
            continue;
        const QByteArray& path = output.makeDirectory;
        for (qsizetype slash = path.indexOf('/', 1); slash > 0;
             slash = path.indexOf('/', slash + 1))
            made.make(path.left(slash));
        made.make(path);
    }
    for (auto& [path, target] : held_) {
        if (target.kind == Target::Unreachable)
            target = resolve(path);
    }
    for (const RenderedOutput& output : outputs) {
        const bool written = output.kind == RenderedOutput::Stamp
                                 ? writeStamp(output.path)
                                 : writeOutputFile(output.path, output.bytes);
        if (!written)
            return false;
    }
    return true;
}

bool OutputRun::writeStamp(const QByteArray& nativePath) {
    const Target target = targetOf(nativePath);
    return reportSave(nativePath, touchStamp({inherited_, runTime_, touchAfterRename_}, target));
}

} // namespace loomcast
