// Locates component sources, strips their comments and scans them: the "//! input" and
// "//! param" directives on the raw lines, and the reads of pc.params[N], pc.frameCount,
// pc.frameDirection and pc.hdrOutputActive on the code lines. One pass over a file finds what all
// five scanners report, once per run: a line is looked at for a directive only when it starts
// with the marker, and its code for a read only where it holds "pc".

#include "ShaderSources.h"

#include "Diagnostics.h"
#include "InputRun.h"
#include "LinePatterns.h"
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
    // Where the next "*/" starts, from `from`, or -1.
    const auto closer = [line](qsizetype from) -> qsizetype {
        for (qsizetype i = indexOfAscii(line, '/', from + 1); i >= 0;
             i = indexOfAscii(line, '/', i + 1)) {
            if (line[i - 1] == u'*')
                return i - 1;
        }
        return -1;
    };
    qsizetype p = 0;
    if (inBlockComment) {
        const qsizetype close = closer(0);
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
        qsizetype slash = indexOfAscii(line, '/', p);
        while (slash >= 0 && slash + 1 < line.size() && line[slash + 1] != u'/' &&
               line[slash + 1] != u'*')
            slash = indexOfAscii(line, '/', slash + 1);
        if (slash < 0 || slash + 1 == line.size()) {
            keep(line.sliced(runStart));
            break;
        }
        keep(line.sliced(runStart, slash - runStart));
        if (line[slash + 1] == u'/')
            break;
        // The closer is searched after the opener, so "/*/" does not close.
        const qsizetype close = closer(slash + 2);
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
    forEachTextLine(text, [&](QStringView line) {
        const QStringView code = codeOf(line, inBlockComment, joined);
        if (!code.trimmed().isEmpty())
            visit(code);
    });
}

// The name of a directive line and where it stands, when `match` found it in `line`.
std::optional<DirectiveName> directiveOf(const RawLine& line, int lineNumber,
                                         const std::optional<Span>& match) {
    if (!match)
        return std::nullopt;
    return DirectiveName{match->in(line.text()).toString(),
                         {lineNumber, line.column(match->start)}};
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

// The misspelt directive on `line` when it is shaped like a directive («//! word name») and its
// word resembles one.
std::optional<MisspeltDirective> misspeltDirective(const RawLine& line, int lineNumber) {
    const std::optional<DirectiveShape> shape = matchDirectiveShape(line.text());
    if (!shape)
        return std::nullopt;
    const QStringView word = shape->word.in(line.text());
    const QString meant = misspeltDirectiveOf(word);
    if (meant.isEmpty())
        return std::nullopt;
    return MisspeltDirective{word.toString(), meant, {lineNumber, line.column(shape->word.start)}};
}

// The "//! param" line that `line`, which starts with "//!" after white space and is no
// directive, would be but for what follows its id.
std::optional<TrailedParam> trailedParamOf(const RawLine& line, int lineNumber) {
    const std::optional<TrailedParamLine> match = matchTrailedParam(line.text());
    if (!match)
        return std::nullopt;
    return TrailedParam{match->id.in(line.text()).toString(),
                        {lineNumber, line.column(match->rest.start)}};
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

// True when the line, after white space, starts with the directive marker "//!".
bool startsWithMarker(QStringView line) {
    qsizetype p = 0;
    while (p < line.size() && (line[p] == u' ' || (line[p] >= u'\t' && line[p] <= u'\r')))
        ++p;
    return line.size() - p >= 3 && line[p] == u'/' && line[p + 1] == u'/' && line[p + 2] == u'!';
}

ComponentFacts scanSource(const QString& text) {
    ComponentFacts facts;
    QSet<QString> seenInputs;
    QSet<QString> seenParams;
    QSet<QPair<int, QString>> seenAnnotations;
    bool inBlockComment = false;
    QString joined;
    int lineNumber = 0;
    const bool returns = indexOfAscii(text, '\r') >= 0;
    forEachTextLine(text, [&](QStringView raw) {
        const RawLine line(raw, returns);
        const QStringView text = line.text();
        ++lineNumber;
        // Only a line that starts with "//!" after white space may be a directive.
        if (startsWithMarker(text)) {
            std::optional<DirectiveName> input =
                directiveOf(line, lineNumber, matchInputDirective(text));
            std::optional<DirectiveName> param =
                directiveOf(line, lineNumber, matchParamDirective(text));
            if (!facts.misspelt && !input && !param)
                facts.misspelt = misspeltDirective(line, lineNumber);
            if (!param) {
                if (std::optional<TrailedParam> trailed = trailedParamOf(line, lineNumber))
                    facts.trailedParams.append(std::move(*trailed));
            }
            addDistinct(std::move(input), facts.inputs, seenInputs);
            addDistinct(std::move(param), facts.params, seenParams);
        }

        // Where each run of the code came from in the line, for the columns of its reads.
        CodeRuns runs;
        const QStringView code = codeOf(text, inBlockComment, joined, &runs);
        if (!facts.hasCode && !code.trimmed().isEmpty())
            facts.hasCode = true;
        // Every read of the push-constant block starts with "pc".
        if (indexOfPc(code) < 0)
            return;
        for (std::optional<ParamsIndex> match = findParamsIndex(code); match;
             match = findParamsIndex(code, match->end)) {
            // A number too large for an int counts as 0.
            bool ok = false;
            int slot = match->digits.in(code).toInt(&ok);
            if (!ok)
                slot = 0;
            const qsizetype start = lineIndex(runs, match->start);
            const qsizetype end = lineIndex(runs, match->end - 1) + 1;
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
        facts.usesFrameCount = facts.usesFrameCount || containsFrameToken(code);
        facts.readsHdrOutputActive = facts.readsHdrOutputActive || containsHdrToken(code);
    });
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

namespace {

// "<shadersDir>/vulkan/components/" for the run's shaders directory.
const QString& componentDirectory(Run& run) {
    auto& [dir, joined] = run.componentDirectory;
    if (joined.isNull() || dir != run.shadersDir) {
        dir = run.shadersDir;
        joined = joinShadersPath(dir, QStringLiteral("vulkan/components/"));
    }
    return joined;
}

// The component directory, the shader and `suffix`, in one string made at once.
QString componentPath(Run& run, const QString& shader, QLatin1StringView suffix) {
    const QString& dir = componentDirectory(run);
    QString path;
    path.reserve(dir.size() + shader.size() + suffix.size());
    path.append(dir).append(shader).append(suffix);
    return path;
}

} // namespace

QString slangComponentPath(Run& run, const QString& shader) {
    return componentPath(run, shader, QLatin1StringView(".slang"));
}

QString fragComponentPath(Run& run, const QString& shader) {
    return componentPath(run, shader, QLatin1StringView(".frag"));
}

QStringList codeLines(const QString& text) {
    QStringList lines;
    forEachCodeLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

ComponentFacts componentFacts(Run& run, const QString& path) {
    return run.componentSources.scanned(run.inputs, path, scanSource);
}

std::optional<ComponentFacts> existingComponentFacts(Run& run, const QString& path) {
    return run.componentSources.scannedIfExists(run.inputs, path, scanSource);
}

bool presetUsesFrameCount(Run& run, const FirstPartyPresetSource::PresetDecl& decl) {
    for (std::int32_t i = 0; i < decl.passCount; ++i) {
        // Only the Slang source is scanned; a pass whose component is a .frag is skipped.
        const QString path = slangComponentPath(run, run.texts.of(decl.passes[i].shader));
        const std::optional<ComponentFacts> facts = existingComponentFacts(run, path);
        if (facts && facts->usesFrameCount)
            return true;
    }
    return false;
}

} // namespace loomcast
