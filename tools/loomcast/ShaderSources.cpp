#include "ShaderSources.h"

#include "Diagnostics.h"
#include "TextFile.h"

#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loomcast {

namespace {

// The scanners run over every line of a source, and most lines hold neither a comment nor
// anything a pattern could match. Cheap tests, each a necessary condition for what follows,
// let those lines pass without a pattern being tried: the results are the same.

// Index of the first `c` in `text` at or after `from`, or -1. Inline, since on lines of a
// few dozen characters the call into the library costs more than the search. The last eight
// units are looked at in one step that may overlap units already seen, which held no `c`.
qsizetype indexOfChar(QStringView text, char16_t c, qsizetype from = 0) {
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* p = begin + from;
#if defined(__SSE2__)
    if (end - p >= 8) {
        const __m128i wanted = _mm_set1_epi16(short(c));
        auto firstIn = [&](const char16_t* at) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted));
        };
        for (; end - p > 8; p += 8) {
            if (const int hits = firstIn(p))
                return (p - begin) + (__builtin_ctz(unsigned(hits)) >> 1);
        }
        p = end - 8;
        const int hits = firstIn(p);
        return hits != 0 ? (p - begin) + (__builtin_ctz(unsigned(hits)) >> 1) : -1;
    }
#endif
    for (; p < end; ++p) {
        if (*p == c)
            return p - begin;
    }
    return -1;
}

// Index of `needle` in `text` at or after `from`, or -1. The search goes for the needle's
// character at `anchor` first: the one least often found in code makes it quickest.
qsizetype indexOfText(QStringView text, QStringView needle, qsizetype from = 0,
                      qsizetype anchor = 0) {
    const qsizetype last = text.size() - needle.size();
    while (from <= last) {
        const qsizetype hit = indexOfChar(text, needle[anchor].unicode(), from + anchor);
        if (hit < 0 || hit - anchor > last)
            return -1;
        const qsizetype at = hit - anchor;
        if (std::equal(needle.begin(), needle.end(), text.begin() + at))
            return at;
        from = at + 1;
    }
    return -1;
}

// The number that a run of ASCII digits stands for in base 10; a number too large for an int
// counts as 0.
int slotNumber(QStringView digits) {
    qint64 value = 0;
    for (const QChar digit : digits) {
        value = value * 10 + (digit.unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}

// Looks from the end: code seldom ends in white space, while it often starts with some.
bool holdsNonSpace(QStringView text) {
    return std::any_of(text.rbegin(), text.rend(), [](QChar c) { return !c.isSpace(); });
}

// The white space of `\s` in the patterns: ASCII only.
bool isPatternSpace(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// True when `text` starts with `prefix`.
bool startsWithText(QStringView text, QStringView prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// `text` from `from` on, without the pattern white space it starts with.
QStringView skipPatternSpace(QStringView text, qsizetype from) {
    while (from < text.size() && isPatternSpace(text[from]))
        ++from;
    return text.sliced(from);
}

// The code left on one line once its comments are removed, gathered in the line's own buffer:
// each run kept is moved up behind the one before it.
class CodeRuns {
public:
    explicit CodeRuns(char16_t* line) : line(line) {}

    // Keeps [from, to) of the line, which lies after every run kept before it.
    void keep(qsizetype from, qsizetype to) {
        if (to <= from)
            return;
        if (start < 0) {
            start = end = from;
        } else if (from != end) {
            std::memmove(static_cast<void*>(line + end), line + from,
                         sizeof(char16_t) * size_t(to - from));
        }
        end += to - from;
    }

    QStringView code() const {
        return start < 0 ? QStringView() : QStringView(line + start, end - start);
    }

private:
    char16_t* line;
    qsizetype start = -1; // where the code starts, or -1 while none is kept
    qsizetype end = 0;    // where it ends
};

// Hands each code line of the file to `visit`, in file order, as a view that lasts until
// `visit` returns: the line with comments removed, skipped when nothing but white space is
// left. The code is never copied: runs from around a block comment are joined inside the
// line's own buffer, which the reader hands over. The only state carried from one line to the
// next is whether a block comment is open. Returning false from `visit` stops the reading.
template <typename Visit>
void forEachCodeLine(const QString& path, Visit visit) {
    static constexpr QStringView kBlockClose = u"*/";
    bool inBlockComment = false;
    forEachTextLine(path, [&](QString& line) {
        char16_t* const units = reinterpret_cast<char16_t*>(line.data());
        const QStringView text(units, line.size());
        const qsizetype end = text.size();
        CodeRuns runs(units);
        qsizetype p = 0;    // scan position
        qsizetype kept = 0; // start of the code run not yet kept
        if (inBlockComment) {
            const qsizetype close = indexOfText(text, kBlockClose);
            if (close < 0)
                return true; // the whole line is comment (or empty)
            inBlockComment = false;
            p = kept = close + 2;
        }
        while (p < end) {
            // Only a "/" can start a marker; everything up to it is code.
            const qsizetype slash = indexOfChar(text, u'/', p);
            if (slash < 0 || slash + 1 == end)
                break;
            const QChar next = text[slash + 1];
            if (next != u'/' && next != u'*') {
                p = slash + 1;
                continue;
            }
            runs.keep(kept, slash);
            kept = end;
            if (next == u'/')
                break; // "//": the rest of the line is comment
            // "/*": the closer is searched after the opener, so "/*/" does not close.
            const qsizetype close = indexOfText(text, kBlockClose, slash + 2);
            if (close < 0) {
                inBlockComment = true;
                break;
            }
            p = kept = close + 2;
        }
        runs.keep(kept, end);
        const QStringView code = runs.code();
        return holdsNonSpace(code) ? visit(code) : true;
    });
}

// Distinct capture-1 names of the raw lines that match `directive`, in order of first
// appearance. Every directive line starts, after white space, with "//!", white space and
// `keyword`; the pattern is tried on those lines only.
QStringList directiveNames(const QString& path, QStringView keyword,
                           const QRegularExpression& directive) {
    QStringList names;
    QSet<QString> seen;
    forEachTextLine(path, [&](const QString& line) {
        const QStringView text = skipPatternSpace(line, 0);
        if (!startsWithText(text, u"//!") || !startsWithText(skipPatternSpace(text, 3), keyword))
            return true;
        const MatchSubject subject(line);
        const QRegularExpressionMatch match = subject.match(directive);
        if (match.hasMatch()) {
            QString name = match.captured(1);
            const qsizetype before = seen.size();
            seen.insert(name);
            if (seen.size() != before)
                names.append(std::move(name));
        }
        return true;
    });
    return names;
}

// True when some code line of the file matches `token`, which only a line holding `word` can
// do; stops at the first. `anchor` is the position of the word's rarest character.
bool someCodeLineMatches(const QString& path, QStringView word, qsizetype anchor,
                         const QRegularExpression& token) {
    bool found = false;
    forEachCodeLine(path, [&](QStringView line) {
        found =
            indexOfText(line, word, 0, anchor) >= 0 && MatchSubject(line).match(token).hasMatch();
        return !found;
    });
    return found;
}

} // namespace

QString joinShadersPath(const QString& shadersDir, const QString& relativePath) {
    QStringView dir(shadersDir);
    if (dir.endsWith(u'/') && dir.size() > 1)
        dir.chop(1);
    QString joined;
    joined.reserve(dir.size() + 1 + relativePath.size());
    joined.append(dir);
    if (!dir.endsWith(u'/'))
        joined.append(u'/');
    joined.append(relativePath);
    return joined;
}

QString slangComponentPath(const QString& shadersDir, const QString& shader) {
    return joinShadersPath(shadersDir, QStringLiteral("vulkan/components/%1.slang").arg(shader));
}

QStringList strippedCodeLines(const QString& path) {
    QStringList lines;
    forEachCodeLine(path, [&](QStringView line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}

QStringList declaredAliasInputs(const QString& path) {
    static const QRegularExpression kInputDirective(
        QStringLiteral(R"(^\s*//!\s*input\s+(\w+)\s*$)"));
    return directiveNames(path, u"input", kInputDirective);
}

QStringList declaredParameterIds(const QString& path) {
    static const QRegularExpression kParamDirective(
        QStringLiteral(R"(^\s*//!\s*param\s+(\w+)\s*$)"));
    return directiveNames(path, u"param", kParamDirective);
}

QSet<int> usedParamSlotIndices(const QString& path) {
    static const QRegularExpression kParamsIndex(
        QStringLiteral(R"(\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\])"));
    QSet<int> slotIndices;
    forEachCodeLine(path, [&](QStringView line) {
        // The matches, left to right and not overlapping. Each one holds "params" and, after
        // it, a "["; where the rest of the line does not, no match is tried.
        std::optional<MatchSubject> subject; // made once, for the first line that needs it
        qsizetype from = 0;
        while (indexOfChar(line, u'[', from) >= 0) {
            const qsizetype word = indexOfText(line, u"params", from);
            if (word < 0 || indexOfChar(line, u'[', word + 6) < 0)
                break;
            if (!subject)
                subject.emplace(line);
            const QRegularExpressionMatch match = subject->match(kParamsIndex, from);
            if (!match.hasMatch())
                break;
            slotIndices.insert(slotNumber(match.capturedView(1)));
            from = match.capturedEnd(0);
        }
        return true;
    });
    return slotIndices;
}

bool sourceUsesFrameCount(const QString& path) {
    static const QRegularExpression kFrameToken(
        QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)"));
    return someCodeLineMatches(path, u"frame", 0, kFrameToken);
}

bool sourceReadsHdrOutputActive(const QString& path) {
    static const QRegularExpression kHdrToken(QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)"));
    return someCodeLineMatches(path, u"hdrOutputActive", 3, kHdrToken);
}

bool presetUsesFrameCount(const QString& shadersDir,
                          const FirstPartyPresetSource::PresetDecl& decl) {
    for (std::int32_t i = 0; i < decl.passCount; ++i) {
        // Only the Slang source is scanned; a pass whose component is a .frag is skipped.
        const QString path = slangComponentPath(shadersDir, fromDecl(decl.passes[i].shader));
        if (pathExists(path) && sourceUsesFrameCount(path))
            return true;
    }
    return false;
}

} // namespace loomcast
