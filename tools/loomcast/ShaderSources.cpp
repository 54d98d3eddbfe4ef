// Locates component sources, strips their comments and scans them: the "//! input" and
// "//! param" directives on the raw lines, and the reads of pc.params[N], pc.frameCount,
// pc.frameDirection and pc.hdrOutputActive on the code lines. One pass over a file finds what all
// five scanners report, once per run; a pattern is tried only on the lines that pass a cheap test
// it needs to match.

#include "ShaderSources.h"

#include "Diagnostics.h"
#include "InputRun.h"
#include "MatchSubject.h"
#include "NearMiss.h"
#include "Run.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace loomcast {

namespace {

// Where each run of code between comments starts in the code of a line and in the line itself.
struct CodeRun {
    qsizetype inCode;
    qsizetype inLine;
};
using CodeRuns = QVarLengthArray<CodeRun, 4>;

// The code left on `line` once its comments are removed. `inBlockComment` says whether a
// block comment is open at its start and is updated for the next line. The result is a view
// of the line, or of `joined` when code from both sides of a block comment is put together.
// `runs`, when given, receives where each run of the code came from in the line.
QStringView codeOf(QStringView line, bool& inBlockComment, QString& joined,
                   CodeRuns* runs = nullptr) {
    qsizetype p = 0;
    if (inBlockComment) {
        const qsizetype close = line.indexOf(u"*/");
        if (close < 0)
            return {}; // the whole line is comment
        inBlockComment = false;
        p = close + 2;
    }
    // The runs of code between comments: the first one as a view, and all of them joined once
    // there is a second.
    QStringView code;
    int count = 0;
    const auto keep = [&](QStringView run) {
        if (run.isEmpty())
            return;
        if (runs)
            runs->append({count == 0 ? 0 : (count == 1 ? code.size() : joined.size()),
                          run.data() - line.data()});
        if (++count == 1) {
            code = run;
            return;
        }
        if (count == 2)
            joined = code.toString();
        joined += run;
    };
    qsizetype runStart = p;
    for (;;) {
        // Only a "/" followed by "/" or "*" starts a comment; "//" is tested first, so "//*"
        // starts a line comment.
        qsizetype slash = line.indexOf(u'/', p);
        while (slash >= 0 && slash + 1 < line.size() && line[slash + 1] != u'/' &&
               line[slash + 1] != u'*')
            slash = line.indexOf(u'/', slash + 1);
        if (slash < 0 || slash + 1 == line.size()) {
            keep(line.sliced(runStart));
            break;
        }
        keep(line.sliced(runStart, slash - runStart));
        if (line[slash + 1] == u'/')
            break;
        // The closer is searched after the opener, so "/*/" does not close.
        const qsizetype close = line.indexOf(u"*/", slash + 2);
        if (close < 0) {
            inBlockComment = true;
            break;
        }
        p = runStart = close + 2;
    }
    return count > 1 ? QStringView(joined) : code;
}

// The index in the line of the character at `index` of its code.
qsizetype lineIndex(const CodeRuns& runs, qsizetype index) {
    if (runs.isEmpty())
        return index;
    // The last run that starts at or before `index`; a line may hold many.
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), index,
                         [](qsizetype at, const CodeRun& run) { return at < run.inCode; });
    const CodeRun& run = after == runs.begin() ? runs.front() : *(after - 1);
    return run.inLine + (index - run.inCode);
}

// Calls `visit` with each code line of `text`, in order. A code line is what is left of a line
// without its comments, when that is not only white space; the only state carried from line to
// line is whether a block comment is open.
template <typename Visit>
void forEachCodeLine(const QString& text, Visit visit) {
    bool inBlockComment = false;
    QString joined;
    for (const QStringView line : textLines(text)) {
        const QStringView code = codeOf(line, inBlockComment, joined);
        if (!code.trimmed().isEmpty())
            visit(code);
    }
}

// The name of a directive line and where it stands, when `line`, which starts with "//!" after
// white space, is a `directive` line; such a line holds `keyword`.
std::optional<DirectiveName> directiveOf(const RawLine& line, int lineNumber, QStringView keyword,
                                         const QRegularExpression& directive) {
    const QStringView text = line.text();
    if (!text.contains(keyword))
        return std::nullopt;
    const MatchSubject subject(text);
    const QRegularExpressionMatch match = subject.match(directive);
    if (!match.hasMatch())
        return std::nullopt;
    return DirectiveName{match.captured(1), {lineNumber, line.column(match.capturedStart(1))}};
}

// The directive that `word`, the first word of a line shaped like a directive, resembles: "input"
// or "param" when the word is within one edit of it or is it in another case; empty when it is a
// directive itself or resembles none.
QString misspeltDirectiveOf(QStringView word) {
    // One edit from a five-letter word leaves four to six letters.
    if (word.size() < 4 || word.size() > 6 || word == u"input" || word == u"param")
        return {};
    for (const QStringView directive : {QStringView(u"input"), QStringView(u"param")}) {
        if (editDistance(word, directive) <= 1 || word.compare(directive, Qt::CaseInsensitive) == 0)
            return directive.toString();
    }
    return {};
}

// The misspelt directive on `line`, which starts with "//!" after white space, when it is shaped
// like a directive («//! word name») and its word resembles one. The word is looked at before the
// pattern is tried, so that the lines of documentation comments cost no match.
std::optional<MisspeltDirective> misspeltDirective(const RawLine& line, int lineNumber) {
    static const QRegularExpression kDirectiveShape(
        QStringLiteral(R"(^\s*//!\s*(\w+)\s+(\w+)\s*$)"));
    const QStringView text = line.text();
    const QStringView marked = text.trimmed();
    // The first word after the marker, of ASCII word characters.
    qsizetype start = 3;
    while (start < marked.size() && marked[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < marked.size() && marked[end].unicode() < 128 &&
           (marked[end].isLetterOrNumber() || marked[end] == u'_'))
        ++end;
    if (misspeltDirectiveOf(marked.sliced(start, end - start)).isEmpty())
        return std::nullopt;
    const MatchSubject subject(text);
    const QRegularExpressionMatch match = subject.match(kDirectiveShape);
    if (!match.hasMatch())
        return std::nullopt;
    return MisspeltDirective{match.captured(1),
                             misspeltDirectiveOf(match.capturedView(1)),
                             {lineNumber, line.column(match.capturedStart(1))}};
}

// Appends the directive to `names` unless `seen` holds its name already.
void addDistinct(std::optional<DirectiveName> directive, QList<DirectiveName>& names,
                 QSet<QString>& seen) {
    if (!directive)
        return;
    const qsizetype before = seen.size();
    seen.insert(directive->name);
    if (seen.size() != before)
        names.append(std::move(*directive));
}

// True when the code line holds `word` and matches `token`.
bool codeMatches(QStringView code, QStringView word, const QRegularExpression& token) {
    return code.contains(word) && MatchSubject(code).match(token).hasMatch();
}

// The name a read is annotated with right after it on its line, «pc.params[1] /* lcd_aperture_x
// */»: optional blanks, "/*", one word of ASCII letters, digits and '_', "*/"; else empty. It looks
// at the annotation's own characters only, however long the rest of the line.
QStringView readAnnotation(QStringView rest) {
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t'))
            ++i;
    };
    const auto isWordCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    };
    skipBlanks();
    if (!rest.sliced(i).startsWith(u"/*"))
        return {};
    i += 2;
    skipBlanks();
    const qsizetype start = i;
    while (i < rest.size() && isWordCharacter(rest[i]))
        ++i;
    const QStringView name = rest.sliced(start, i - start);
    skipBlanks();
    return !name.isEmpty() && rest.sliced(i).startsWith(u"*/") ? name : QStringView();
}

ComponentFacts scanSource(const QString& text) {
    static const QRegularExpression kInputDirective(
        QStringLiteral(R"(^\s*//!\s*input\s+(\w+)\s*$)"));
    static const QRegularExpression kParamDirective(
        QStringLiteral(R"(^\s*//!\s*param\s+(\w+)\s*$)"));
    static const QRegularExpression kParamsIndex(
        QStringLiteral(R"(\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\])"));
    static const QRegularExpression kFrameToken(
        QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)"));
    static const QRegularExpression kHdrToken(QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)"));

    ComponentFacts facts;
    QSet<QString> seenInputs;
    QSet<QString> seenParams;
    QSet<QPair<int, QString>> seenAnnotations;
    bool inBlockComment = false;
    QString joined;
    int lineNumber = 0;
    for (const QStringView raw : textLines(text)) {
        const RawLine line(raw);
        const QStringView text = line.text();
        ++lineNumber;
        // Only a line that starts with "//!" after white space may be a directive.
        if (text.trimmed().startsWith(u"//!")) {
            std::optional<DirectiveName> input =
                directiveOf(line, lineNumber, u"input", kInputDirective);
            std::optional<DirectiveName> param =
                directiveOf(line, lineNumber, u"param", kParamDirective);
            if (!facts.misspelt && !input && !param)
                facts.misspelt = misspeltDirective(line, lineNumber);
            addDistinct(std::move(input), facts.inputs, seenInputs);
            addDistinct(std::move(param), facts.params, seenParams);
        }

        // Where each run of the code came from in the line, for the columns of its reads.
        CodeRuns runs;
        const QStringView code = codeOf(text, inBlockComment, joined, &runs);
        if (!facts.hasCode && !code.trimmed().isEmpty())
            facts.hasCode = true;
        // Every read of the push-constant block names "pc".
        if (!code.contains(u"pc") || code.trimmed().isEmpty())
            continue;
        if (code.contains(u'[') && code.contains(u"params")) {
            const MatchSubject subject(code);
            MatchSubject::Matches matches = subject.globalMatch(kParamsIndex);
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                // A number too large for an int counts as 0.
                bool ok = false;
                int slot = match.capturedView(1).toInt(&ok);
                if (!ok)
                    slot = 0;
                const qsizetype start = lineIndex(runs, match.capturedStart(0));
                const qsizetype end = lineIndex(runs, match.capturedEnd(0) - 1) + 1;
                const TextPosition at{lineNumber, line.column(start)};
                if (!facts.slotReads.contains(slot))
                    facts.slotReads.insert(slot, at);
                const QStringView name = readAnnotation(text.sliced(end));
                if (!name.isEmpty()) {
                    QPair<int, QString> annotation(slot, name.toString());
                    if (!seenAnnotations.contains(annotation)) {
                        seenAnnotations.insert(annotation);
                        facts.annotatedReads.append({slot, annotation.second, at});
                    }
                }
            }
        }
        facts.usesFrameCount = facts.usesFrameCount || codeMatches(code, u"frame", kFrameToken);
        facts.readsHdrOutputActive =
            facts.readsHdrOutputActive || codeMatches(code, u"hdrOutputActive", kHdrToken);
    }
    return facts;
}

} // namespace

QString joinShadersPath(const QString& shadersDir, const QString& relativePath) {
    QStringView dir(shadersDir);
    if (dir.endsWith(u'/') && dir.size() > 1)
        dir.chop(1);
    QString joined = dir.toString();
    if (!joined.endsWith(u'/'))
        joined += u'/';
    return joined + relativePath;
}

QString slangComponentPath(const QString& shadersDir, const QString& shader) {
    return joinShadersPath(shadersDir, QStringLiteral("vulkan/components/%1.slang").arg(shader));
}

QString fragComponentPath(const QString& shadersDir, const QString& shader) {
    return joinShadersPath(shadersDir, QStringLiteral("vulkan/components/%1.frag").arg(shader));
}

QStringList codeLines(const QString& text) {
    QStringList lines;
    forEachCodeLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

ComponentFacts componentFacts(Run& run, const QString& path) {
    return run.componentSources.scanned(run.inputs, path, scanSource);
}

bool presetUsesFrameCount(Run& run, const FirstPartyPresetSource::PresetDecl& decl) {
    for (std::int32_t i = 0; i < decl.passCount; ++i) {
        // Only the Slang source is scanned; a pass whose component is a .frag is skipped.
        const QString path = slangComponentPath(run.shadersDir, fromDecl(decl.passes[i].shader));
        if (run.inputs.pathExists(path) && componentFacts(run, path).usesFrameCount)
            return true;
    }
    return false;
}

} // namespace loomcast
