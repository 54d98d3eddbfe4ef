// The descriptor and the read loop that the reader (InputRun.cpp) and the writer (OutputPath.cpp,
// OutputRun.cpp) share: a descriptor closed when it goes out of scope, and a read of a file to
// the end the system reports.

#pragma once

#include <QByteArray>

#include <utility>

namespace loomcast {

// A descriptor that is closed when it goes out of scope, unless close() reported on it first.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closes the descriptor now; false when the kernel reported an error at close.
    bool close();

private:
    int fd_;
};

// Reads the file open on `fd` from its current position to its end into `bytes`; `expected` is
// the size the file had when it was opened. A file that grew since, or whose size the system
// does not know (procfs reports 0), is read until the system reports its end. False, with errno
// set, when a read fails.
bool readToEnd(int fd, qsizetype expected, QByteArray* bytes);

} // namespace loomcast
