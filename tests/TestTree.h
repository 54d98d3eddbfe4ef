#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// A shader tree made in a temporary directory for one test.
class TestTree {
public:
    TestTree() { QVERIFY2(dir.isValid(), "cannot create a temporary directory"); }

    QString root() const { return dir.path(); }
    QString path(const QString& relative) const { return dir.filePath(relative); }

    // Writes `bytes` to the file at `relative`, creating its directories.
    QString write(const QString& relative, const QByteArray& bytes) const {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    // Makes a symbolic link at `relative` that holds `text`, creating its directories.
    void link(const QByteArray& text, const QString& relative) const {
        const QString at = path(relative);
        QDir().mkpath(QFileInfo(at).absolutePath());
        if (::symlink(text.constData(), QFile::encodeName(at).constData()) != 0)
            qFatal("cannot link %s", qPrintable(at));
    }

    // Writes a component source "vulkan/components/<shader>.slang".
    QString component(const QString& shader, const QByteArray& source,
                      const QString& suffix = QStringLiteral("slang")) const {
        return write(QStringLiteral("vulkan/components/%1.%2").arg(shader, suffix), source);
    }

private:
    QTemporaryDir dir;
};

// The bytes of the file at `path`, or "<unreadable>".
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
