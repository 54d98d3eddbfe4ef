#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <functional>

namespace loomcast {

// Reads the text file at `path` line by line, as UTF-8 in text mode, with the same result as
// QFile in text mode with QTextStream: every carriage return is dropped (also one that is not
// before a line feed), a byte-order mark selects its encoding and is not part of the first
// line, invalid UTF-8 decodes to U+FFFD, and a final line break adds no empty line. Each line
// is handed to `visit` without its terminator; returning false stops the reading. `visit` may
// keep a copy of the line, or change it in place: the reader no longer needs it. Anything but a
// readable regular file (missing, unreadable, a directory, a socket, a FIFO, a device) reads as
// having no lines. Memory use is bounded by the longest line, not the file.
void forEachTextLine(const QString& path, const std::function<bool(QString& line)>& visit);

// The text with every unpaired surrogate replaced by U+FFFD, one code unit for one. Text read
// from a UTF-16 file may hold them, and the pattern library finds no match at all in it.
QString withUnpairedSurrogatesReplaced(QStringView text);

// A line as the pattern library searches it. The library finds no match at all in invalid
// UTF-16, which would hide everything a line with one stray surrogate reads; such a line is
// searched with its unpaired surrogates replaced, so that offsets stay. The subject is then
// valid, and the library's own check, a good part of the cost on a short line, is skipped.
// The matches refer to the subject: it must outlive them.
class MatchSubject {
public:
    explicit MatchSubject(QStringView line);
    MatchSubject(const MatchSubject&) = delete;
    MatchSubject& operator=(const MatchSubject&) = delete;

    QRegularExpressionMatch match(const QRegularExpression& pattern, qsizetype from = 0) const;

private:
    QString repaired_;
    QStringView view_;
};

// True when something exists at `path`; a directory counts.
bool pathExists(const QString& path);

} // namespace loomcast
