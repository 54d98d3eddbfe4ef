// Locates component sources, strips their comments and scans them: the "//! input" and
// "//! param" directives on the raw lines, and the reads of pc.params[N], pc.frameCount,
// pc.frameDirection and pc.hdrOutputActive on the code lines. One pass over a file finds what all
// five scanners report, once per run; a pattern is tried only on the lines that pass a cheap test
// it needs to match.

#include "ShaderSources.h"

#include "Diagnostics.h"
#include "TextFile.h"

namespace loomcast {

namespace {

// The code left on `line` once its comments are removed. `inBlockComment` says whether a
// block comment is open at its start and is updated for the next line. The result is a view
// of the line, or of `joined` when code from both sides of a block comment is put together.
QStringView codeOf(QStringView line, bool& inBlockComment, QString& joined) {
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
    int runs = 0;
    const auto keep = [&](QStringView run) {
        if (run.isEmpty())
            return;
        if (++runs == 1) {
            code = run;
            return;
        }
        if (runs == 2)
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
    return runs > 1 ? QStringView(joined) : code;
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

// Capture 1 of `directive` on a raw line, when the line is such a directive; a directive line
// starts with "//!" after white space and holds `keyword`.
QString directiveName(QStringView line, QStringView keyword, const QRegularExpression& directive) {
    if (!line.trimmed().startsWith(u"//!") || !line.contains(keyword))
        return {};
    const MatchSubject subject(line);
    const QRegularExpressionMatch match = subject.match(directive);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Appends `name` to `names` unless `seen` holds it already.
void addDistinct(QString name, QStringList& names, QSet<QString>& seen) {
    if (name.isEmpty())
        return;
    const qsizetype before = seen.size();
    seen.insert(name);
    if (seen.size() != before)
        names.append(std::move(name));
}

// True when the code line holds `word` and matches `token`.
bool codeMatches(QStringView code, QStringView word, const QRegularExpression& token) {
    return code.contains(word) && MatchSubject(code).match(token).hasMatch();
}

// What the five scanners find in one component source, in one pass over its lines: the
// directives on the raw lines, the reads of the push-constant block on the code lines.
struct SourceFacts {
    QStringList aliasInputs;
    QStringList parameterIds;
    QSet<int> paramSlots;
    bool usesFrameCount = false;
    bool readsHdrOutputActive = false;
};

SourceFacts scanSource(const QString& text) {
    static const QRegularExpression kInputDirective(
        QStringLiteral(R"(^\s*//!\s*input\s+(\w+)\s*$)"));
    static const QRegularExpression kParamDirective(
        QStringLiteral(R"(^\s*//!\s*param\s+(\w+)\s*$)"));
    static const QRegularExpression kParamsIndex(
        QStringLiteral(R"(\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\])"));
    static const QRegularExpression kFrameToken(
        QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)"));
    static const QRegularExpression kHdrToken(QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)"));

    SourceFacts facts;
    QSet<QString> seenInputs;
    QSet<QString> seenParams;
    for (const QStringView line : textLines(text)) {
        addDistinct(directiveName(line, u"input", kInputDirective), facts.aliasInputs, seenInputs);
        addDistinct(directiveName(line, u"param", kParamDirective), facts.parameterIds, seenParams);
    }
    forEachCodeLine(text, [&](QStringView code) {
        if (code.contains(u'[') && code.contains(u"params")) {
            const MatchSubject subject(code);
            QRegularExpressionMatchIterator matches = subject.globalMatch(kParamsIndex);
            while (matches.hasNext()) {
                // A number too large for an int counts as 0.
                bool ok = false;
                const int slot = matches.next().capturedView(1).toInt(&ok);
                facts.paramSlots.insert(ok ? slot : 0);
            }
        }
        facts.usesFrameCount = facts.usesFrameCount || codeMatches(code, u"frame", kFrameToken);
        facts.readsHdrOutputActive = facts.readsHdrOutputActive ||
                                     codeMatches(code, u"hdrOutputActive", kHdrToken);
    });
    return facts;
}

// The facts of the component source at `path`, scanned once per run.
SourceFacts sourceFacts(const QString& path) {
    return scannedFile<SourceFacts>(path, scanSource);
}

} // namespace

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

// The subject is valid UTF-16 by now, so the library's own check of it is skipped.
QRegularExpressionMatch MatchSubject::match(const QRegularExpression& pattern) const {
    return pattern.match(view_, 0, QRegularExpression::NormalMatch,
                         QRegularExpression::DontCheckSubjectStringMatchOption);
}

QRegularExpressionMatchIterator MatchSubject::globalMatch(const QRegularExpression& pattern) const {
    return pattern.globalMatch(view_, 0, QRegularExpression::NormalMatch,
                               QRegularExpression::DontCheckSubjectStringMatchOption);
}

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

QStringList strippedCodeLines(const QString& path) {
    QStringList lines;
    forEachCodeLine(readTextFile(path), [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QStringList declaredAliasInputs(const QString& path) {
    return sourceFacts(path).aliasInputs;
}

QStringList declaredParameterIds(const QString& path) {
    return sourceFacts(path).parameterIds;
}

QSet<int> usedParamSlotIndices(const QString& path) {
    return sourceFacts(path).paramSlots;
}

bool sourceUsesFrameCount(const QString& path) {
    return sourceFacts(path).usesFrameCount;
}

bool sourceReadsHdrOutputActive(const QString& path) {
    return sourceFacts(path).readsHdrOutputActive;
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
