// Fuzzes the five source scanners on one component source.
//
// Each result is compared with a hand-written matcher for the same grammar: a directive line
// is blanks, "//!", blanks, the keyword, at least one blank, a name of word characters,
// blanks, end of line; a push-constant read is "pc" at a word start, blanks, ".", blanks,
// the member (for params: blanks, "[", blanks, decimal digits, blanks, "]"). The directive
// matchers read the raw lines, the code matchers the comment-free code lines.

#include "FuzzSupport.h"
#include "InputRun.h"
#include "ShaderSources.h"
#include "Standalone.h"

#include <QSet>
#include <QStringList>

#include <climits>
#include <initializer_list>
#include <optional>

namespace {

qsizetype skipSpace(const QString& line, qsizetype p) {
    while (p < line.size() && fuzz::isAsciiSpace(line[p]))
        ++p;
    return p;
}

bool literalAt(const QString& line, qsizetype p, QLatin1StringView literal) {
    return QStringView(line).sliced(p).startsWith(literal);
}

// The name of a "//! <keyword> NAME" line, or nullopt.
std::optional<QString> directiveName(const QString& line, QLatin1StringView keyword) {
    qsizetype p = skipSpace(line, 0);
    if (!literalAt(line, p, QLatin1StringView("//!")))
        return std::nullopt;
    p = skipSpace(line, p + 3);
    if (!literalAt(line, p, keyword))
        return std::nullopt;
    p += keyword.size();
    const qsizetype nameStart = skipSpace(line, p);
    if (nameStart == p)
        return std::nullopt;
    p = nameStart;
    while (p < line.size() && fuzz::isWord(line[p]))
        ++p;
    if (p == nameStart || skipSpace(line, p) != line.size())
        return std::nullopt;
    return line.sliced(nameStart, p - nameStart);
}

QStringList referenceDirectives(const QStringList& raw, QLatin1StringView keyword) {
    QStringList names;
    for (const QString& line : raw) {
        const std::optional<QString> name = directiveName(line, keyword);
        if (name && !names.contains(*name))
            names += *name;
    }
    return names;
}

// The position after "pc", blanks, ".", blanks when that starts at `p` at a word start;
// otherwise -1.
qsizetype afterPcDot(const QString& line, qsizetype p) {
    if (line[p] != u'p' || (p > 0 && fuzz::isWord(line[p - 1])))
        return -1;
    if (!literalAt(line, p, QLatin1StringView("pc")))
        return -1;
    p = skipSpace(line, p + 2);
    if (p >= line.size() || line[p] != u'.')
        return -1;
    return skipSpace(line, p + 1);
}

// True when some code line reads pc.<member> for one of `members`, the name ending at a
// word end.
bool readsMember(const QStringList& code, std::initializer_list<QLatin1StringView> members) {
    for (const QString& line : code) {
        for (qsizetype p = 0; p < line.size(); ++p) {
            const qsizetype q = afterPcDot(line, p);
            if (q < 0)
                continue;
            for (const QLatin1StringView member : members) {
                const qsizetype end = q + member.size();
                if (literalAt(line, q, member) && (end == line.size() || !fuzz::isWord(line[end])))
                    return true;
            }
        }
    }
    return false;
}

// The slots of the non-overlapping pc.params[N] reads of each line, left to right; an index
// beyond the 32-bit range counts as 0.
QSet<int> referenceSlots(const QStringList& code) {
    QSet<int> readSlots;
    for (const QString& line : code) {
        qsizetype p = 0;
        while (p < line.size()) {
            qsizetype q = afterPcDot(line, p);
            if (q < 0 || !literalAt(line, q, QLatin1StringView("params"))) {
                ++p;
                continue;
            }
            q = skipSpace(line, q + 6);
            if (q >= line.size() || line[q] != u'[') {
                ++p;
                continue;
            }
            q = skipSpace(line, q + 1);
            const qsizetype digits = q;
            long long value = 0;
            while (q < line.size() && fuzz::isDigit(line[q])) {
                if (value <= INT_MAX)
                    value = value * 10 + (line[q].unicode() - u'0');
                ++q;
            }
            q = skipSpace(line, q);
            if (q == digits || q >= line.size() || line[q] != u']') {
                ++p;
                continue;
            }
            readSlots.insert(value > INT_MAX ? 0 : int(value));
            p = q + 1;
        }
    }
    return readSlots;
}

void checkDirectives(const QStringList& names, const QStringList& expected, const char* what) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        fuzz::require(fuzz::isWordName(names[i]), what, names[i]);
        fuzz::require(names.indexOf(names[i]) == i, what, names[i]);
    }
    fuzz::require(names == expected, what, names.join(u' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::writeScratch(QStringLiteral("source.slang"), data, size);

    const QStringList raw = fuzz::readLines(path);
    checkDirectives(loomcast::declaredAliasInputs(path),
                    referenceDirectives(raw, QLatin1StringView("input")), "input directives");
    checkDirectives(loomcast::declaredParameterIds(path),
                    referenceDirectives(raw, QLatin1StringView("param")), "param directives");

    const QStringList code = loomcast::strippedCodeLines(path);
    const QSet<int> readSlots = loomcast::usedParamSlotIndices(path);
    for (const int slot : readSlots)
        fuzz::require(slot >= 0, "negative slot", QString::number(slot));
    fuzz::require(readSlots == referenceSlots(code), "pc.params slots differ from the reference");

    const bool frame =
        readsMember(code, {QLatin1StringView("frameCount"), QLatin1StringView("frameDirection")});
    fuzz::require(loomcast::sourceUsesFrameCount(path) == frame, "frame-count read");
    const bool hdr = readsMember(code, {QLatin1StringView("hdrOutputActive")});
    fuzz::require(loomcast::sourceReadsHdrOutputActive(path) == hdr, "hdr-output read");
    return 0;
}
