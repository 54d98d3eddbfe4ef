// Reads input files whole with one open, one status query and reads to the end, and decodes
// them in one step; tests paths for existence. Failures other than a missing entry throw.

#include "TextFile.h"

#include "Depfile.h"

#include <QByteArray>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcast {

namespace {

// The only answers that mean "nothing there"; every other error leaves the question open.
bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

// Closes the descriptor when the read is done, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The bytes of the file, or none when nothing or no regular file is there. Opening does not
// wait (a FIFO would wait for a writer), and the status of the opened file tells a regular file
// from the rest. A file that grew since, or whose size the system does not know (procfs
// reports 0), is read until the system reports its end.
QByteArray readBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return {}; // no file can have this name
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (isMissing(errno))
            return {};
        // A socket cannot be opened at all, nor a directory or FIFO one may not read; they
        // read as empty like any other entry that is not a regular file.
        struct stat status;
        if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
            return {};
        throw ReadFailure{path};
    }
    const Descriptor file(fd);
    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        throw ReadFailure{path};
    if (!S_ISREG(status.st_mode))
        return {};

    // Room for the whole file and one byte more, so that a file that grew shows it.
    QByteArray bytes(qMax<qsizetype>(status.st_size, 0) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(2 * bytes.size());
        const ssize_t got = ::read(file.get(), bytes.data() + size, size_t(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ReadFailure{path};
        if (got == 0)
            break;
        size += got;
        // Stopping short exactly at the size the file had when it was opened is its end.
        if (size < bytes.size() && size == status.st_size)
            break;
    }
    bytes.truncate(size);
    return bytes;
}

} // namespace

bool pathExists(const QString& path) {
    recordInput(path);
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0'))
        return false;
    struct stat status;
    if (::stat(name.constData(), &status) == 0)
        return true;
    if (isMissing(errno))
        return false;
    throw ReadFailure{path};
}

QString readTextFile(const QString& path) {
    recordInput(path);
    QString text;
    {
        const QByteArray bytes = readBytes(path);
        // The whole file in one step: a sequence is never cut by a slice of the input.
        QStringDecoder decoder(
            QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        text = decoder.decode(bytes);
    }
    text.remove(u'\r');
    return text;
}

QList<QStringView> textLines(const QString& text) {
    QList<QStringView> lines;
    QStringView rest(text);
    if (rest.isEmpty())
        return lines;
    if (rest.endsWith(u'\n'))
        rest.chop(1);
    for (const QStringView line : QStringTokenizer(rest, u'\n'))
        lines.append(line);
    return lines;
}

} // namespace loomcast
