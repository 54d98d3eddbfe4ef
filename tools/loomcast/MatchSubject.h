// The line types that every scanner of a text searches (the component sources' and the .glslp
// texts').

#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace loomcast {

// A line as the pattern library searches it, and the one door of every search the run makes.
// The library finds no match at all in invalid UTF-16, which a UTF-16 file with a stray
// surrogate decodes to; such a line is searched with its unpaired surrogates replaced by U+FFFD,
// one code unit for one, so that offsets stay. The matches refer to the subject: it must outlive
// them.
//
// A search the library could not finish (a match that is not valid: it ran out of memory for
// the pattern's compilation or for the match) is no answer, and never reads as "no match": it
// throws std::bad_alloc, which ends the run as exhausted memory does. The patterns are the
// generator's own, far inside the library's match and depth limits, so running out of memory
// is the only way a search of them fails.
class MatchSubject {
public:
    explicit MatchSubject(QStringView line);
    MatchSubject(const MatchSubject&) = delete;
    MatchSubject& operator=(const MatchSubject&) = delete;

    // Every match of a pattern in the subject, in order, each one checked as match() checks it.
    // After a match of no characters the search goes on one character later.
    class Matches {
    public:
        bool hasNext() const { return next_.hasMatch(); }
        QRegularExpressionMatch next();

    private:
        friend class MatchSubject;
        Matches(const MatchSubject& subject, const QRegularExpression& pattern);

        const MatchSubject& subject_;
        const QRegularExpression& pattern_;
        QRegularExpressionMatch next_;
    };

    // Makes the pattern library's first search of the process, before the run. Qt's searches
    // through the JIT keep a stack per thread, whose first use registers its clean-up with the C
    // library, and the C library ends the process with a line of its own where that cannot
    // allocate: done at start-up, that is the start-up's failure, not the run's.
    static void startPatternLibrary();

    // The first match of `pattern` at or after `offset`.
    QRegularExpressionMatch match(const QRegularExpression& pattern, qsizetype offset = 0) const;
    Matches globalMatch(const QRegularExpression& pattern) const;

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
