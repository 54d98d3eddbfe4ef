// Following an output path the way the kernel follows it, for the writer's own use: where the
// path leads, which descriptors the process has open, and whether an output would destroy an
// input or another output.

#pragma once

#include "Diagnostics.h"
#include "FileDescriptor.h"
#include "InputRun.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <vector>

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
    // Existing regular file: whether it holds the bytes of the output to be written there, once
    // the writer has asked (OutputRun::writesInto()).
    std::optional<bool> holdsOutput;
};

// Follows `path` as opening it would: every link on the way, a dangling link at the end to the
// file it names. The directory parts are left to the kernel; the last component is followed here,
// so that the file can be replaced in its own directory and the links stay.
Target resolve(const QByteArray& path);

// The descriptors the process has open now, sorted; throws std::bad_alloc when the list cannot
// be made for want of memory.
std::vector<int> openDescriptors();

// The first output that would destroy an input or another output, as its line: "'<path>' is an
// input of this run" when an output leads to a regular file the run read or to a name it found
// missing, "'<path>' is named by two outputs" when two outputs lead to one regular file (also
// through a descriptor of the process's own that is open on it) or one new name (below the
// nearest existing directory, where the directories on the way are missing). `targets` holds
// where each of `outputs` leads (resolve()), in the same order.
std::optional<Diagnostic> outputPathConflict(const QList<QByteArray>& outputs,
                                             const std::vector<Target>& targets,
                                             const QList<InputRun::Input>& inputs);

} // namespace loomcast
