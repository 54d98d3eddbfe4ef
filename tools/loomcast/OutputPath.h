// Following an output path the way the kernel follows it, for the writer's own use: where the
// path leads, and which of the process's descriptors it may write through.

#pragma once

#include "FileDescriptor.h"

#include <QByteArray>

#include <sys/stat.h>

namespace loomcast {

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

// Follows `path` as opening it would: every link on the way, a dangling link at the end to the
// file it names. The directory parts are left to the kernel; the last component is followed here,
// so that the file can be replaced in its own directory and the links stay.
Target resolve(const QByteArray& path);

// Where the last holdOutputTargets() found `path` to lead, while it is held (until written), or
// null.
const Target* heldTarget(const QByteArray& path);

// True when descriptor `fd` was open when the process started (see noteInheritedDescriptors()):
// the only descriptors a path such as /dev/fd/N is written through.
bool wasInherited(int fd);

} // namespace loomcast
