#pragma once

// Ways to make writing fail for a test: a file-size limit on the process, and a small file
// system of its own.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

// Sets the file-size limit of this process and of the children it starts afterwards; usable
// between fork and exec. False when the limit could not be set.
inline bool limitFileSize(rlim_t bytes) {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A file-size limit while the object lives, with SIGXFSZ ignored so that a write past it fails
// with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        set = limitFileSize(bytes);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return set; }

private:
    struct rlimit old {};
    void (*oldHandler)(int) = SIG_DFL;
    bool set = false;
};

// Mounts a tmpfs of `bytes` at the directory `path`. The first call moves the process into a
// mount namespace of its own, so that a test that dies leaves no mount behind. False when this
// process may not mount (not root, or in a container that forbids it).
inline bool mountSmallFileSystem(const QString& path, qint64 bytes) {
    static const bool privateMounts =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const QByteArray options = "size=" + QByteArray::number(bytes);
    return privateMounts && ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs",
                                    MS_NOSUID | MS_NODEV, options.constData()) == 0;
}

inline void unmount(const QString& path) {
    ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
}
