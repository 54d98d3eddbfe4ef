// The writer's interface: saving a generated file (OutputFile.cpp), and the checks of output paths
// and the record of inherited descriptors that depend on where a path leads (OutputPath.cpp).

#pragma once

#include "TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace loomcast {

// Saves `bytes` as the file at `path`, all or nothing, where the last checkOutputPaths() found
// it to lead, when it checked that path (holdOutputTargets()):
// - a regular file that already holds exactly these bytes is left untouched;
// - a path that leads to one of the process's own open descriptors (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N, or a link to one of them) is written through that descriptor at its
//   current position when the descriptor was open when the process started (see
//   noteInheritedDescriptors()), and fails to open otherwise; any other file that is not a
//   regular file (a pipe, a device) is opened and written through;
// - otherwise the file that opening `path` would reach, after every symbolic link, is replaced
//   by renaming a complete, synced temporary file over it in its own directory, keeping its
//   permission bits; the temporary file is named temporaryPrefix() and a random suffix, and
//   one left there by a run that was killed is removed (one that a live run holds is not); a
//   missing regular file is created by linking the complete file straight to its name;
// - a file written in one of these last two ways gets the run's time stamp as its modification
//   time once the run clock is started (startRunClock()).
// Prints "failed to open '<path>' for writing" or "failed to write '<path>'" and returns false
// on failure; a failed replacement leaves the previous file as it was and nothing beside it.
bool writeOutputFile(const QString& path, const QByteArray& bytes);

// The same for a path given as the bytes of its name, as the command line gives it, so that a
// name that is no valid text in the local encoding still names exactly that file.
bool writeOutputFile(const QByteArray& nativePath, const QByteArray& bytes);

// Checks, before anything is written, that no output destroys an input or another output: prints
// "'<path>' is an input of this run" when an output leads to a regular file the run read or to a
// name it found missing, and "'<path>' is named by two outputs" when two outputs lead to one
// regular file (also through a descriptor of the process's own that is open on it) or one new
// name (below the nearest existing directory, where the directories on the way are missing);
// returns false then. Paths are given as the command line gives them, in order; where each one
// leads is held for its writing (holdOutputTargets()).
bool checkOutputPaths(const QList<QByteArray>& outputs, const QList<InputRun::Input>& inputs);

// The names of the temporary files that replace `name` in `directory` begin with this prefix,
// ".<name>.loomcast-tmp.", and end in a random suffix of kTemporarySuffixLength letters and
// digits; the name is cut short when the whole would be longer than the directory allows.
inline constexpr int kTemporarySuffixLength = 6;
QByteArray temporaryPrefix(int directory, const QByteArray& name);

// Resolves each of `paths` now and keeps where it leads, its directory held open, until the path
// is written: writeOutputFile() and writeStamp() then write the file that was looked at, whatever
// the links on the way lead to by then. A path that could not be reached is resolved again when
// it is written (a graph directory made since, say). checkOutputPaths() calls it.
void holdOutputTargets(const QList<QByteArray>& paths);

// Takes the run's time stamp from the file system's clock, as the modification time of an
// unnamed file made in `directory` (the current time of the kernel's coarse clock where none can
// be made there), one nanosecond earlier: a file saved after this has a later time stamp. The
// driver starts it before the run's first look at its inputs, so that a build tool sees every
// input saved after that look as newer than the outputs.
void startRunClock(const QByteArray& directory);

// Ends the run's time stamp: from here on the outputs and the stamp get the current time.
void stopRunClock();

// True when one of the outputs held (holdOutputTargets()) is replaced in one of `directories`
// (paths the run depended on; those that are no directories are passed over): its rename there
// changes that directory's time stamp after the run's start, so the run's time stamp would leave
// every output older than an input.
bool writesInto(const QStringList& directories);

// Creates the stamp file at `path` when it is missing, leaving what it holds, and gives it the
// run's time stamp (the current time before the run clock is started). Prints "failed to open
// '<path>' for writing" or "failed to write '<path>'" and returns false on failure.
bool writeStamp(const QByteArray& nativePath);

// Notes which descriptors are open now as those the process started with. A static
// initialiser of the writer (OutputPath.cpp) calls it before main() runs, so that the descriptors
// Qt opens for itself are never written; a test that opens descriptors of its own calls it again.
void noteInheritedDescriptors();

} // namespace loomcast
