#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace loomcast {

// What a run read, for the build system: every file the stages read or found in an existence
// test, and the directories whose entries decide what they read, so that a file appearing or
// disappearing reruns the generator. Nothing is recorded until recording is switched on.

// Switches recording on or off; either way, what was recorded so far is dropped.
void setRecordingInputs(bool enabled);

// Records a path the run read or tested, when recording is on: the path itself when something
// exists there, and the directory that holds it, or its nearest existing ancestor when that
// directory is missing. A missing path is never recorded.
void recordInput(const QString& path);

// Everything recorded, sorted, each path once.
QStringList recordedInputs();

// A Make-syntax depfile: `target` depends on every one of `inputs`, each on a line of its
// own. Blanks and '#' are escaped with a backslash, '$' is doubled. The target is given as the
// bytes of its name, as the command line gives it, or as a string in the local encoding.
QByteArray renderDepfile(const QByteArray& target, const QStringList& inputs);
QByteArray renderDepfile(const QString& target, const QStringList& inputs);

// Writes the depfile of the recorded inputs at `path`, as writeOutputFile() does. Prints one
// line and returns false on failure.
bool writeDepfile(const QByteArray& path, const QByteArray& target);

} // namespace loomcast
