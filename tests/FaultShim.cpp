// A library to preload (LD_PRELOAD) into the generator, which makes faults on purpose. It is
// driven by its environment:
//
//   LOOMCAST_SHIM_FAIL_ALLOCATION=<k>   the k-th malloc, calloc or realloc after start-up
//                                       returns NULL with errno ENOMEM, once (k from 1)
//   LOOMCAST_SHIM_COUNT_FILE=<path>     at exit, writes the number of those calls after start-up
//                                       to <path>, as a decimal line
//   LOOMCAST_SHIM_NO_TMPFILE=1          opening with O_TMPFILE fails with EOPNOTSUPP, as on a file
//                                       system without unnamed files; and a temporary file the
//                                       generator creates by name (".<name>.loomcast-tmp.XXXXXX")
//                                       is held for 20 ms before the creation returns, so that
//                                       another run's removal of leftovers meets it unlocked
//   LOOMCAST_SHIM_TRAP=1                raises SIGTRAP at the failing allocation, so that a
//                                       debugger shows where it is
//
// Start-up ends when the constructor of the core application object (QCoreApplication) returns:
// the shim stands in for that constructor, calls Qt's, and counts from then on. What fails
// before, in the C library's, Qt's or GLib's start-up, is beyond the generator's reach. A
// process that makes no application object counts nothing.
//
// The real allocator is reached through glibc's __libc_malloc, __libc_calloc and
// __libc_realloc, so that the shim allocates nothing of its own.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
long failingAllocation = 0; // read when counting starts

bool trapping = false; // read when counting starts

// True when this allocation is the one to fail; errno is then ENOMEM, as the C library's
// allocator leaves it, which its own callers (opendir, say) hand on.
bool failsNow() {
    if (!counting.load(std::memory_order_relaxed) ||
        allocations.fetch_add(1, std::memory_order_relaxed) + 1 != failingAllocation)
        return false;
    if (trapping)
        std::raise(SIGTRAP);
    errno = ENOMEM;
    return true;
}

bool withoutTmpfile() {
    static const bool without = [] {
        const char* value = std::getenv("LOOMCAST_SHIM_NO_TMPFILE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return without;
}

template <typename Function>
Function next(const char* name) {
    void* symbol = ::dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "fault shim: no %s to stand in for\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

// The mode argument of an open call, which is there only with O_CREAT or O_TMPFILE.
mode_t modeOf(int flags, std::va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

// The faults of LOOMCAST_SHIM_NO_TMPFILE around an open call; `open` makes the call.
template <typename Open>
int openWithFaults(const char* path, int flags, Open open) {
    if (withoutTmpfile() && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = open();
    if (fd >= 0 && withoutTmpfile() && (flags & O_CREAT) && (flags & O_EXCL) &&
        std::strstr(path, ".loomcast-tmp.")) {
        const int saved = errno;
        const timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
        errno = saved;
    }
    return fd;
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    return failsNow() ? nullptr : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    return failsNow() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    return failsNow() ? nullptr : __libc_realloc(pointer, size);
}

int open(const char* path, int flags, ...) {
    std::va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return openWithFaults(path, flags, [&] { return real(path, flags, mode); });
}

int open64(const char* path, int flags, ...) {
    std::va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return openWithFaults(path, flags, [&] { return real(path, flags, mode); });
}

int openat(int directory, const char* path, int flags, ...) {
    std::va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return openWithFaults(path, flags, [&] { return real(directory, path, flags, mode); });
}

int openat64(int directory, const char* path, int flags, ...) {
    std::va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    return openWithFaults(path, flags, [&] { return real(directory, path, flags, mode); });
}

// QCoreApplication::QCoreApplication(int&, char**, int), the complete object's constructor.
void _ZN16QCoreApplicationC1ERiPPci(void* self, int& argc, char** argv, int flags) {
    static const auto real =
        next<void (*)(void*, int&, char**, int)>("_ZN16QCoreApplicationC1ERiPPci");
    real(self, argc, argv, flags);
    const char* k = std::getenv("LOOMCAST_SHIM_FAIL_ALLOCATION");
    failingAllocation = k ? std::atol(k) : 0;
    const char* trap = std::getenv("LOOMCAST_SHIM_TRAP");
    trapping = trap && std::strcmp(trap, "1") == 0;
    counting.store(true);
}

} // extern "C"

namespace {

// Writes the count at exit, when asked to.
struct CountWriter {
    ~CountWriter() {
        const char* path = std::getenv("LOOMCAST_SHIM_COUNT_FILE");
        if (!path || !counting.load())
            return;
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%ld\n", allocations.load());
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        if (::write(fd, line, size_t(length)) != length)
            std::fprintf(stderr, "fault shim: cannot write %s\n", path);
        ::close(fd);
    }
} countWriter;

} // namespace
