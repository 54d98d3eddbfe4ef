// The writer's interface: saving a generated file (OutputFile.cpp), and the checks of output paths
// and the record of inherited descriptors that depend on where a path leads (OutputPath.cpp).

#pragma once

#include "TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace loomcast {

// Saves `bytes` as the file at `path`, all or nothing:
// - a regular file that already holds exactly these bytes is left untouched;
// - a path that leads to one of the process's own open descriptors (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N, or a link to one of them) is written through that descriptor at its
//   current position when the descriptor was open when the process started (see
//   noteInheritedDescriptors()), and fails to open otherwise; any other file that is not a
//   regular file (a pipe, a device) is opened and written through;
// - otherwise the file that opening `path` would reach, after every symbolic link, is replaced
//   by renaming a complete, synced temporary file over it in its own directory, keeping its
//   permission bits.
// Prints "failed to open '<path>' for writing" or "failed to write '<path>'" and returns false
// on failure; a failed replacement leaves the previous file as it was and nothing beside it.
bool writeOutputFile(const QString& path, const QByteArray& bytes);

// The same for a path given as the bytes of its name, as the command line gives it, so that a
// name that is no valid text in the local encoding still names exactly that file.
bool writeOutputFile(const QByteArray& nativePath, const QByteArray& bytes);

// Checks, before anything is written, that no output destroys an input or another output: prints
// "'<path>' is an input of this run" when an output leads to a regular file the run read or to a
// name it found missing, and "'<path>' is named by two outputs" when two outputs lead to one
// regular file or one new name (descriptors of the process's own are written through, one after
// the other, and are no such clash); returns false then. Paths are given as the command line
// gives them, in order.
bool checkOutputPaths(const QList<QByteArray>& outputs, const QList<InputRun::Input>& inputs);

// Notes which descriptors are open now as those the process started with. A static
// initialiser of the writer (OutputPath.cpp) calls it before main() runs, so that the descriptors
// Qt opens for itself are never written; a test that opens descriptors of its own calls it again.
void noteInheritedDescriptors();

} // namespace loomcast
