#pragma once

// Shared by the fuzz harnesses: a per-process scratch file for inputs that the stages read
// by path, the raw lines of such a file, a failure that libFuzzer records as a crash, and ASCII
// character classes of the patterns' words and digits.

#include "InputRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace fuzz {

// The scratch directory once it exists (see scratchDir).
inline QString scratchPath;

// Prints what broke, removes the scratch directory and aborts, so that libFuzzer saves the
// input. Writes to descriptor 2 itself: a harness may point the C stream stderr elsewhere to
// silence the stages.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString()) {
    dprintf(STDERR_FILENO, "invariant violated: %s %s\n", what, detail.toUtf8().constData());
    if (!scratchPath.isEmpty())
        QDir(scratchPath).removeRecursively();
    std::abort();
}

inline void require(bool condition, const char* what, const QString& detail = QString()) {
    if (!condition)
        fail(what, detail);
}

// A directory made once per process, on tmpfs when the machine has one, so that writing an
// input per execution costs no disk I/O. It is removed when the process ends normally or
// through fail(); a sanitizer report leaves it behind.
inline const QTemporaryDir& scratchDir() {
    static const QTemporaryDir dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        QTemporaryDir made(base + QStringLiteral("/loomcast-fuzz-XXXXXX"));
        if (!made.isValid())
            fail("cannot create a scratch directory");
        scratchPath = made.path();
        return made;
    }();
    return dir;
}

// Writes `bytes` to `file`, replacing what was there.
inline void writeFile(const QString& file, const std::uint8_t* data, std::size_t size) {
    const QByteArray name = QFile::encodeName(file);
    std::FILE* out = std::fopen(name.constData(), "wb");
    if (!out)
        fail("cannot open the scratch file", file);
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written)
        fail("cannot write the scratch file", file);
}

// A scratch file in the scratch directory, overwritten with every input.
inline QString writeScratch(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString file = scratchDir().filePath(name);
    writeFile(file, data, size);
    return file;
}

// The lines of the file as the reader hands them on, with comments and all.
inline QStringList readLines(const QString& path) {
    const QString text = loomcast::InputRun().readTextFile(path);
    QStringList lines;
    for (const QStringView line : loomcast::textLines(text))
        lines += line.toString();
    return lines;
}

// The ASCII classes of the patterns: \w is letters, digits and "_"; \d is the ASCII digits.
inline bool isWord(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

inline bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline bool isWordName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!isWord(c))
            return false;
    }
    return true;
}

} // namespace fuzz
