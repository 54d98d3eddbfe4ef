// The line types the scanners and the .glslp readers search: a line repaired for the pattern
// library, and a line as read with its carriage returns set aside.

#include "MatchSubject.h"

#include <new>
#include <utility>

namespace loomcast {

MatchSubject::MatchSubject(QStringView line) : view_(line) {
    if (line.isValidUtf16())
        return;
    repaired_ = line.toString();
    for (qsizetype i = 0; i < repaired_.size(); ++i) {
        if (repaired_[i].isHighSurrogate() && i + 1 < repaired_.size() &&
            repaired_[i + 1].isLowSurrogate())
            ++i;
        else if (repaired_[i].isSurrogate())
            repaired_[i] = QChar::ReplacementCharacter;
    }
    view_ = repaired_;
}

// The subject is valid UTF-16 by now, so the library's own check of it is skipped. Qt 6.5
// added matchView for a view, and 6.8 deprecates match on one. The pattern is compiled (and
// checked) before the search, so that a pattern the library could not compile fails here rather
// than with the library's own warning.
QRegularExpressionMatch MatchSubject::match(const QRegularExpression& pattern,
                                            qsizetype offset) const {
    if (!pattern.isValid())
        throw std::bad_alloc();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QRegularExpressionMatch found =
        pattern.matchView(view_, offset, QRegularExpression::NormalMatch,
                          QRegularExpression::DontCheckSubjectStringMatchOption);
#else
    QRegularExpressionMatch found =
        pattern.match(view_, offset, QRegularExpression::NormalMatch,
                      QRegularExpression::DontCheckSubjectStringMatchOption);
#endif
    if (!found.isValid())
        throw std::bad_alloc();
    return found;
}

void MatchSubject::startPatternLibrary() {
    static const QRegularExpression kAny(QStringLiteral("."));
    (void)MatchSubject(u"x").match(kAny);
}

MatchSubject::Matches MatchSubject::globalMatch(const QRegularExpression& pattern) const {
    return Matches(*this, pattern);
}

MatchSubject::Matches::Matches(const MatchSubject& subject, const QRegularExpression& pattern)
    : subject_(subject), pattern_(pattern), next_(subject.match(pattern)) {}

QRegularExpressionMatch MatchSubject::Matches::next() {
    QRegularExpressionMatch current = std::move(next_);
    const qsizetype end = current.capturedEnd(0);
    const qsizetype from = current.capturedLength(0) > 0 ? end : end + 1;
    next_ =
        from <= subject_.view_.size() ? subject_.match(pattern_, from) : QRegularExpressionMatch();
    return current;
}

RawLine::RawLine(QStringView raw) : raw_(raw), text_(raw) {
    if (!raw.contains(u'\r'))
        return;
    withoutReturns_ = raw.toString();
    withoutReturns_.remove(u'\r');
    text_ = withoutReturns_;
}

int RawLine::column(qsizetype index) const {
    // The columns a scanner asks for in one line mostly grow: walk on from the last one.
    if (index < cursorIndex_) {
        cursorRaw_ = 0;
        cursorIndex_ = 0;
        cursorColumn_ = 1;
    }
    // The character at `index` of text() in the line as read, past the carriage returns before
    // it; a surrogate pair is one code point.
    while (cursorRaw_ < raw_.size() && (raw_[cursorRaw_] == u'\r' || cursorIndex_ < index)) {
        if (raw_[cursorRaw_] != u'\r')
            ++cursorIndex_;
        if (!(raw_[cursorRaw_].isLowSurrogate() && cursorRaw_ > 0 &&
              raw_[cursorRaw_ - 1].isHighSurrogate()))
            ++cursorColumn_;
        ++cursorRaw_;
    }
    return cursorColumn_;
}

} // namespace loomcast
