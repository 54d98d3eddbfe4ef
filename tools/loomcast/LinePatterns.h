// The patterns the scanners and the .glslp readers search a line for, as plain code, each exactly
// the regular expression named above it (compiled without options: \s is space, tab, line feed,
// vertical tab, form feed and carriage return; \w is A-Z, a-z, 0-9 and '_'; \d is 0-9; \b lies
// between a \w and anything else or an end; $ is the end or a line feed that ends the text); and
// the line as read, for the columns of what they find.

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace loomcast {

// Where a capture stands in the line searched.
struct Span {
    qsizetype start = 0;
    qsizetype size = 0;

    QStringView in(QStringView line) const { return line.sliced(start, size); }
    qsizetype end() const { return start + size; }
};

// ^\s*//!\s*input\s+(\w+)\s*$ and ^\s*//!\s*param\s+(\w+)\s*$: the name.
std::optional<Span> matchInputDirective(QStringView line);
std::optional<Span> matchParamDirective(QStringView line);

// ^\s*//!\s*(\w+)\s+(\w+)\s*$: the two words.
struct DirectiveShape {
    Span word;
    Span name;
};
std::optional<DirectiveShape> matchDirectiveShape(QStringView line);

// ^\s*//!\s*param\s+(\w++)\s*+(\S.*)$: the id, and what follows it after white space, which a
// directive may not hold («//! param vignette_size // corner radius»).
struct TrailedParamLine {
    Span id;
    Span rest;
};
std::optional<TrailedParamLine> matchTrailedParam(QStringView line);

// Where the next "pc" stands, from `from`, or -1: every read of the push-constant block that the
// three patterns below find starts there.
qsizetype indexOfPc(QStringView line, qsizetype from = 0);

// \bpc\s*\.\s*params\s*\[\s*(\d+)\s*\]: the first match that starts at `from` or later (the next
// of a global search starts at the end of the last), and its digits.
struct ParamsIndex {
    qsizetype start = 0;
    qsizetype end = 0;
    Span digits;
};
std::optional<ParamsIndex> findParamsIndex(QStringView line, qsizetype from = 0);

// \bpc\s*\.\s*(frameCount|frameDirection)\b somewhere in the line.
bool containsFrameToken(QStringView line);

// \bpc\s*\.\s*hdrOutputActive\b somewhere in the line.
bool containsHdrToken(QStringView line);

// ^\s*(\w+)\s*=\s*"([^"]*)": the name and the value between the quotes.
struct ValueLine {
    Span name;
    Span value;
};
std::optional<ValueLine> matchValueLine(QStringView line);

// ^\s*parameters\s*=\s*"([^"]*)": the list between the quotes.
std::optional<Span> matchParametersLine(QStringView line);

// ^\s*(\w+)\s*=: the name, and where the match ends (after the "=").
struct Assignment {
    Span name;
    qsizetype end = 0;
};
std::optional<Assignment> matchAssignment(QStringView line);

// ^\.[A-Z_]+$ on the bytes of `text`, each taken as one Latin-1 character.
bool matchSpecialTarget(QByteArrayView text);

// Where the next code unit `c` (an ASCII character) stands in `text`, from `from`, or -1: the
// bytes are searched with memchr, which is fast on long and short texts alike.
qsizetype indexOfAscii(QStringView text, char c, qsizetype from = 0);

// `text` with each unpaired surrogate replaced by U+FFFD, one code unit for one: what the
// pattern library captures of a line with a stray surrogate (a UTF-16 file can hold one), which
// it searches repaired so.
QString withUnpairedSurrogatesReplaced(QStringView text);

// A line as read, and the same line without its carriage returns, which is what the scanners
// search; columns are counted in the line as read. The line must outlive the object. A line of a
// text known to hold no carriage return is not looked at for one (`mayHoldReturns` false).
class RawLine {
public:
    explicit RawLine(QStringView raw, bool mayHoldReturns = true);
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
