#pragma once

// Runs the built generator as a child process, and the file helpers that tests of whole runs
// share: reading a file, comparing texts line by line, copying the reference shader tree.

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

inline Run run(const QString& program, const QStringList& arguments, const QString& workingDir = {},
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        qFatal("%s did not finish", qPrintable(program));
    Run result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline Run runLoomcast(const QStringList& arguments, const QString& workingDir = {},
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return run(QStringLiteral(LOOMCAST_BINARY), arguments, workingDir, env);
}

inline QStringList job(const QString& shadersDir, const QString& out) {
    return {QStringLiteral("--shaders-dir"), shadersDir, QStringLiteral("--out"), out};
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Compares two texts and names the first line where they differ.
inline bool sameText(const QByteArray& actual, const QByteArray& expected, QByteArray* difference) {
    if (actual == expected)
        return true;
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray left = i < a.size() ? a[i] : QByteArray("<end of text>");
        const QByteArray right = i < e.size() ? e[i] : QByteArray("<end of text>");
        if (left != right) {
            *difference = "line " + QByteArray::number(i + 1) + ":\n  actual:   " + left +
                          "\n  expected: " + right;
            return false;
        }
    }
    *difference = "texts differ";
    return false;
}

// A copy of the reference tree that a test may break.
inline void copyReferenceTree(const TestTree& tree) {
    QDirIterator it(kReferenceTree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        tree.write(QDir(kReferenceTree).relativeFilePath(file), readFile(file));
    }
}
