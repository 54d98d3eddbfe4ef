#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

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
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    // Writes a component source "vulkan/components/<shader>.slang".
    QString component(const QString& shader, const QByteArray& source,
                      const QString& suffix = QStringLiteral("slang")) const {
        return write(QStringLiteral("vulkan/components/%1.%2").arg(shader, suffix), source);
    }

private:
    QTemporaryDir dir;
};
