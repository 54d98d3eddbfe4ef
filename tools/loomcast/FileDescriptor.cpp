// The descriptor the reader and the writer share, and their read to the end of a file.

#include "FileDescriptor.h"

#include <QtGlobal>

#include <cerrno>

#include <unistd.h>

namespace loomcast {

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool Descriptor::close() {
    return ::close(std::exchange(fd_, -1)) == 0;
}

bool readToEnd(int fd, qsizetype expected, QByteArray* bytes) {
    // Room for the whole file and one byte more, so that a file that grew shows it.
    expected = qMax<qsizetype>(expected, 0);
    bytes->resize(expected + 1);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes->size())
            bytes->resize(2 * bytes->size());
        const ssize_t got = ::read(fd, bytes->data() + size, size_t(bytes->size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += got;
        // Stopping short exactly at the size the file had when it was opened is its end.
        if (size < bytes->size() && size == expected)
            break;
    }
    bytes->truncate(size);
    return true;
}

} // namespace loomcast
