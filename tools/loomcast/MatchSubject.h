// The line types that every scanner of a text searches (the component sources' and the .glslp
// texts').

#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace loomcast {

// A line as the pattern library searches it. The library finds no match at all in invalid
// UTF-16, which a UTF-16 file with a stray surrogate decodes to; such a line is searched with
// its unpaired surrogates replaced by U+FFFD, one code unit for one, so that offsets stay.
// The matches refer to the subject: it must outlive them.
class MatchSubject {
public:
    explicit MatchSubject(QStringView line);
    MatchSubject(const MatchSubject&) = delete;
    MatchSubject& operator=(const MatchSubject&) = delete;

    QRegularExpressionMatch match(const QRegularExpression& pattern) const;
    QRegularExpressionMatchIterator globalMatch(const QRegularExpression& pattern) const;

private:
    QString repaired_;
    QStringView view_;
};

// A line as read, and the same line without its carriage returns, which is what the scanners
// search; columns are counted in the line as read. The line must outlive the object.
class RawLine {
public:
    explicit RawLine(QStringView raw);
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    // The line without carriage returns.
    QStringView text() const { return text_; }

    // The column, from 1 in code points of the line as read, of the character at `index` of
    // text().
    int column(qsizetype index) const;

private:
    QStringView raw_;
    QString withoutReturns_;
    QStringView text_;
    // Where the last column asked for stands: in the raw line, in text(), and its column.
    mutable qsizetype cursorRaw_ = 0;
    mutable qsizetype cursorIndex_ = 0;
    mutable int cursorColumn_ = 1;
};

} // namespace loomcast
