// The line patterns as plain code: each matcher walks the line once from where the pattern may
// start, since none of the patterns needs to go back (every quantified class is followed by
// something it cannot hold); and the line as read with its carriage returns set aside.

#include "LinePatterns.h"

#include <cstring>

namespace loomcast {

namespace {

// \s
bool isSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// \w
bool isWord(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// \d
bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// After \s* from `p`.
qsizetype skipSpace(QStringView line, qsizetype p) {
    while (p < line.size() && isSpace(line[p]))
        ++p;
    return p;
}

// After \w* from `p`.
qsizetype skipWord(QStringView line, qsizetype p) {
    while (p < line.size() && isWord(line[p]))
        ++p;
    return p;
}

bool literalAt(QStringView line, qsizetype p, QStringView literal) {
    if (line.size() - p < literal.size())
        return false;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (line[p + i] != literal[i])
            return false;
    }
    return true;
}

// ^\s*//!\s* : where what follows the marker starts, or -1.
qsizetype afterMarker(QStringView line) {
    const qsizetype p = skipSpace(line, 0);
    return literalAt(line, p, u"//!") ? skipSpace(line, p + 3) : -1;
}

// ^\s*//!\s*<keyword>\s+(\w+)\s*$
std::optional<Span> matchDirective(QStringView line, QStringView keyword) {
    qsizetype p = afterMarker(line);
    if (p < 0 || !literalAt(line, p, keyword))
        return std::nullopt;
    p += keyword.size();
    const qsizetype start = skipSpace(line, p);
    const qsizetype end = skipWord(line, start);
    if (start == p || end == start || skipSpace(line, end) != line.size())
        return std::nullopt;
    return Span{start, end - start};
}

// \bpc\s*\.\s* at `p`: where the member starts, or -1. "pc" starts with a \w, so the \b before it
// wants a start or a character that is no \w.
qsizetype memberAfterPc(QStringView line, qsizetype p) {
    if (!literalAt(line, p, u"pc") || (p > 0 && isWord(line[p - 1])))
        return -1;
    p = skipSpace(line, p + 2);
    if (p == line.size() || line[p] != u'.')
        return -1;
    return skipSpace(line, p + 1);
}

// `member` followed by \b at `p`: the member ends with a \w, so the \b wants an end or a
// character that is no \w.
bool memberAt(QStringView line, qsizetype p, QStringView member) {
    const qsizetype end = p + member.size();
    return literalAt(line, p, member) && (end == line.size() || !isWord(line[end]));
}

// \bpc\s*\.\s*(<members>)\b somewhere in the line.
bool containsMember(QStringView line, std::initializer_list<QStringView> members) {
    for (qsizetype p = indexOfPc(line, 0); p >= 0; p = indexOfPc(line, p + 1)) {
        const qsizetype member = memberAfterPc(line, p);
        if (member < 0)
            continue;
        for (const QStringView name : members) {
            if (memberAt(line, member, name))
                return true;
        }
    }
    return false;
}

// \s*=\s*"([^"]*)" from `p`: the quoted text.
std::optional<Span> quotedValueAfter(QStringView line, qsizetype p) {
    p = skipSpace(line, p);
    if (p == line.size() || line[p] != u'=')
        return std::nullopt;
    p = skipSpace(line, p + 1);
    if (p == line.size() || line[p] != u'"')
        return std::nullopt;
    qsizetype close = p + 1;
    while (close < line.size() && line[close] != u'"')
        ++close;
    if (close == line.size())
        return std::nullopt;
    return Span{p + 1, close - p - 1};
}

} // namespace

std::optional<Span> matchInputDirective(QStringView line) {
    return matchDirective(line, u"input");
}

std::optional<Span> matchParamDirective(QStringView line) {
    return matchDirective(line, u"param");
}

std::optional<DirectiveShape> matchDirectiveShape(QStringView line) {
    const qsizetype p = afterMarker(line);
    if (p < 0)
        return std::nullopt;
    const qsizetype wordEnd = skipWord(line, p);
    const qsizetype nameStart = skipSpace(line, wordEnd);
    const qsizetype nameEnd = skipWord(line, nameStart);
    if (wordEnd == p || nameStart == wordEnd || nameEnd == nameStart ||
        skipSpace(line, nameEnd) != line.size())
        return std::nullopt;
    return DirectiveShape{{p, wordEnd - p}, {nameStart, nameEnd - nameStart}};
}

std::optional<TrailedParamLine> matchTrailedParam(QStringView line) {
    qsizetype p = afterMarker(line);
    if (p < 0 || !literalAt(line, p, u"param"))
        return std::nullopt;
    p += 5;
    const qsizetype start = skipSpace(line, p);
    const qsizetype end = skipWord(line, start);
    // The id's characters and the white space after it are taken whole; something must follow,
    // which "." takes to the end: it takes no line feed, and "$" passes over a last one.
    const qsizetype rest = skipSpace(line, end);
    if (start == p || end == start || rest == line.size())
        return std::nullopt;
    const qsizetype feed = indexOfAscii(line, '\n', rest);
    if (feed >= 0 && feed != line.size() - 1)
        return std::nullopt;
    return TrailedParamLine{{start, end - start}, {rest, (feed >= 0 ? feed : line.size()) - rest}};
}

std::optional<ParamsIndex> findParamsIndex(QStringView line, qsizetype from) {
    for (qsizetype p = indexOfPc(line, from); p >= 0; p = indexOfPc(line, p + 1)) {
        qsizetype q = memberAfterPc(line, p);
        if (q < 0 || !literalAt(line, q, u"params"))
            continue;
        q = skipSpace(line, q + 6);
        if (q == line.size() || line[q] != u'[')
            continue;
        const qsizetype digits = skipSpace(line, q + 1);
        q = digits;
        while (q < line.size() && isDigit(line[q]))
            ++q;
        const qsizetype digitsEnd = q;
        q = skipSpace(line, q);
        if (digitsEnd == digits || q == line.size() || line[q] != u']')
            continue;
        return ParamsIndex{p, q + 1, {digits, digitsEnd - digits}};
    }
    return std::nullopt;
}

bool containsFrameToken(QStringView line) {
    return containsMember(line, {u"frameCount", u"frameDirection"});
}

bool containsHdrToken(QStringView line) {
    return containsMember(line, {u"hdrOutputActive"});
}

std::optional<ValueLine> matchValueLine(QStringView line) {
    const qsizetype start = skipSpace(line, 0);
    const qsizetype end = skipWord(line, start);
    if (end == start)
        return std::nullopt;
    const std::optional<Span> value = quotedValueAfter(line, end);
    if (!value)
        return std::nullopt;
    return ValueLine{{start, end - start}, *value};
}

std::optional<Span> matchParametersLine(QStringView line) {
    const qsizetype start = skipSpace(line, 0);
    if (!literalAt(line, start, u"parameters"))
        return std::nullopt;
    return quotedValueAfter(line, start + 10);
}

std::optional<Assignment> matchAssignment(QStringView line) {
    const qsizetype start = skipSpace(line, 0);
    const qsizetype end = skipWord(line, start);
    const qsizetype equals = skipSpace(line, end);
    if (end == start || equals == line.size() || line[equals] != u'=')
        return std::nullopt;
    return Assignment{{start, end - start}, equals + 1};
}

bool matchSpecialTarget(QByteArrayView text) {
    if (text.isEmpty() || text.front() != '.')
        return false;
    qsizetype end = 1;
    while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || text[end] == '_'))
        ++end;
    return end > 1 && (end == text.size() || (end == text.size() - 1 && text[end] == '\n'));
}

qsizetype indexOfPc(QStringView line, qsizetype from) {
    for (qsizetype p = indexOfAscii(line, 'p', from); p >= 0 && p + 1 < line.size();
         p = indexOfAscii(line, 'p', p + 1)) {
        if (line[p + 1] == u'c')
            return p;
    }
    return -1;
}

qsizetype indexOfAscii(QStringView text, char c, qsizetype from) {
    // The byte of `c` is the low byte of its code unit, at an even or an odd offset as the
    // machine orders bytes; any other byte of that value belongs to another code unit.
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = std::size_t(text.size()) * 2;
    for (std::size_t at = std::size_t(from) * 2; at < size;) {
        const void* hit = std::memchr(bytes + at, c, size - at);
        if (!hit)
            return -1;
        const std::size_t offset = std::size_t(static_cast<const unsigned char*>(hit) - bytes);
        if (text[qsizetype(offset / 2)] == QLatin1Char(c))
            return qsizetype(offset / 2);
        at = offset + 1;
    }
    return -1;
}

QString withUnpairedSurrogatesReplaced(QStringView text) {
    QString repaired = text.toString();
    for (qsizetype i = 0; i < repaired.size(); ++i) {
        if (repaired[i].isHighSurrogate() && i + 1 < repaired.size() &&
            repaired[i + 1].isLowSurrogate())
            ++i;
        else if (repaired[i].isSurrogate())
            repaired[i] = QChar::ReplacementCharacter;
    }
    return repaired;
}

RawLine::RawLine(QStringView raw, bool mayHoldReturns) : raw_(raw), text_(raw) {
    if (!mayHoldReturns || !raw.contains(u'\r'))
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
