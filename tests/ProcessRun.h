#pragma once

// Runs the built generator as a child process, and the helpers that tests of whole runs
// share: the command line of a job, a copy of the reference shader tree.

#include "TestTree.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

inline const QString kReferenceTree = QStringLiteral(LOOMCAST_SOURCE_DIR "/examples/shaders");

// What a finished child process left: its exit status (-1 when it crashed or was killed) and
// everything it wrote to its two streams.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs `process`, which the caller may have set up further, to its end.
inline Run runProcess(QProcess& process, const QString& program, const QStringList& arguments) {
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qFatal("%s did not finish", qPrintable(program));
    Run result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline Run run(const QString& program, const QStringList& arguments, const QString& workingDir = {},
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    return runProcess(process, program, arguments);
}

inline Run runLoomcast(const QStringList& arguments, const QString& workingDir = {},
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return run(QStringLiteral(LOOMCAST_BINARY), arguments, workingDir, env);
}

inline QStringList job(const QString& shadersDir, const QString& out) {
    return {QStringLiteral("--shaders-dir"), shadersDir, QStringLiteral("--out"), out};
}

// A copy of the reference tree that a test may break.
class ReferenceTreeCopy : public TestTree {
public:
    ReferenceTreeCopy() {
        QDirIterator it(kReferenceTree, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            write(QDir(kReferenceTree).relativeFilePath(file), readFile(file));
        }
    }
};

// Puts a copy of the reference tree at `path`, under a name that a TestTree does not choose.
inline bool copyReferenceTreeTo(const QString& path) {
    const ReferenceTreeCopy copy;
    // The copy's own directory is made again, empty, for its removal.
    return QFile::rename(copy.root(), path) && QDir().mkpath(copy.root());
}
