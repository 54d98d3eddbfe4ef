// The writer's interface: saving a generated file, all or nothing, as the run's OutputRun
// (OutputRun.cpp), which keeps the run's time stamp and where each output was found to lead.

#pragma once

#include "Diagnostics.h"
#include "InputRun.h"
#include "OutputPath.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace loomcast {

// One file the run writes, rendered before anything is written: its path as the command line
// gives it, and its bytes; a stamp is given only the run's time stamp (writeStamp()).
struct RenderedOutput {
    enum Kind { Bytes, Stamp };
    RenderedOutput(const QByteArray& path, const QByteArray& bytes, Kind kind = Bytes)
        : path(path), bytes(bytes), kind(kind) {}

    QByteArray path;
    QByteArray bytes;
    Kind kind = Bytes;
    bool checkedLast = false; // checked after the others (the graph directory's many files)
    QByteArray makeDirectory; // made before the first output is written, with its missing
                              // parents, as mkdir -p; what cannot be made is reported by the
                              // first file written into it
};

// The paths of `outputs` in the order they are checked: those not checked last first, each
// group in list order.
QList<QByteArray> checkOrder(const QList<RenderedOutput>& outputs);

// One run's outputs: the descriptors the process began with, `inherited` (the only ones a path
// such as /dev/fd/N is written through; by default those open when it is made, and the driver
// makes it before the application object opens descriptors of its own), the run's time stamp,
// and where each output path was found to lead when the paths were checked. Its lines go to
// `diagnostics`.
class OutputRun {
public:
    explicit OutputRun(Diagnostics& diagnostics, std::vector<int> inherited = openDescriptors());
    OutputRun(const OutputRun&) = delete;
    OutputRun& operator=(const OutputRun&) = delete;

    // Saves `bytes` as the file at `path`, all or nothing, where checkOutputPaths() found it to
    // lead, when it checked that path:
    // - a regular file that already holds exactly these bytes is left untouched;
    // - a path that leads to one of the process's own open descriptors (/dev/stdout, /dev/fd/N,
    //   /proc/self/fd/N, or a link to one of them) is written through that descriptor at its
    //   current position when the descriptor is one the process began with, and fails to open
    //   otherwise; any other file that is not a regular file (a pipe, a device) is opened
    //   and written through;
    // - otherwise the file that opening `path` would reach, after every symbolic link, is
    //   replaced by renaming a complete, synced temporary file over it in its own directory,
    //   keeping its permission bits; the temporary file is named ".<name>.loomcast-tmp." (the
    //   name cut short when the whole would be longer than the directory allows) and a random
    //   suffix of 6 letters and digits, and one left there by a run that was killed is removed
    //   (one that a live run holds is not); a missing regular file is created by linking the
    //   complete file straight to its name;
    // - a file written in one of these last two ways gets the run's time stamp as its
    //   modification time once the run clock is started (startRunClock()).
    // Prints "failed to open '<path>' for writing" or "failed to write '<path>'" and returns
    // false on failure; a failed replacement leaves the previous file as it was and nothing
    // beside it.
    bool writeOutputFile(const QString& path, const QByteArray& bytes);

    // The same for a path given as the bytes of its name, as the command line gives it, so that
    // a name that is no valid text in the local encoding still names exactly that file.
    bool writeOutputFile(const QByteArray& nativePath, const QByteArray& bytes);

    // Writes every one of `outputs` in list order (writeOutputFile(), writeStamp()); stops at
    // the first that cannot be written, after its one line, and returns false. The directories
    // to make are made first, and the paths checkOutputPaths() could not reach are followed
    // again, so that nothing is allocated once the first output is replaced: running out of
    // memory leaves every output as it was. Writes nothing, and returns false, after a library
    // message the run did not expect (Diagnostics::reportLibraryMessage()), which has had its
    // line.
    bool writeOutputs(const QList<RenderedOutput>& outputs);

    // Creates the stamp file at `path` when it is missing, leaving what it holds, and gives it
    // the run's time stamp (the current time before the run clock is started). Prints "failed to
    // open '<path>' for writing" or "failed to write '<path>'" and returns false on failure.
    bool writeStamp(const QByteArray& nativePath);

    // Checks, before anything is written, that no output destroys an input or another output
    // (outputPathConflict()), and prints the line for the first that would; false then. Paths
    // are given as the command line gives them, in order. Each is resolved here, and where it
    // leads is held, its directory open, until it is written: the writes then reach the file
    // that was looked at, whatever the links on the way lead to by then. A path that could not
    // be reached is resolved again when it is written (a graph directory made since, say).
    bool checkOutputPaths(const QList<QByteArray>& outputs, const QList<InputRun::Input>& inputs);

    // Takes the run's time stamp from the file system's clock, as the modification time of an
    // unnamed file made in `directory` (the current time of the kernel's coarse clock where none
    // can be made there), one nanosecond earlier: a file saved after this has a later time
    // stamp. The driver starts it before the run's first look at its inputs, so that a build
    // tool sees every input saved after that look as newer than the outputs.
    void startRunClock(const QByteArray& directory);

    // Ends the run's time stamp: from here on the outputs and the stamp get the current time.
    void stopRunClock();

    // True when one of `outputs`, as checkOutputPaths() held it, is made or replaced in a
    // directory that `inputs` depended on (InputRun::dependsOnAnyOf()): its new name there
    // changes that directory's time stamp after the run's start, so the run's time stamp would
    // leave every output older than an input. An output that already holds its bytes, and a
    // stamp that exists, change no directory; when no output changes one, nothing of the inputs
    // is looked at. What it finds an output's file to hold is kept for its write.
    bool writesInto(const InputRun& inputs, const QList<RenderedOutput>& outputs);

    struct SaveResult;

private:
    Target targetOf(const QByteArray& nativePath);
    bool reportSave(const QByteArray& nativePath, const SaveResult& result);

    Diagnostics& diagnostics_;
    std::vector<int> inherited_;      // sorted
    std::optional<timespec> runTime_; // none before the run clock is started
    bool touchAfterRename_ = false;   // set by stopRunClock()
    std::vector<std::pair<QByteArray, Target>> held_;
};

} // namespace loomcast
