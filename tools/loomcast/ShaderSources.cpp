// Locates component sources, strips their comments and scans them: the "//! input" and
// "//! param" directives on the raw lines, and the reads of pc.params[N], pc.frameCount,
// pc.frameDirection and pc.hdrOutputActive on the code lines. Each scanner reads the file
// itself; a pattern is tried only on the lines that pass a cheap test it needs to match.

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

// Calls `visit` with each code line of the file, in file order, until it returns false. A
// code line is what is left of a line without its comments, when that is not only white
// space; the only state carried from line to line is whether a block comment is open.
template <typename Visit>
void forEachCodeLine(const QString& path, Visit visit) {
    const QString text = readTextFile(path);
    bool inBlockComment = false;
    QString joined;
    for (const QStringView line : textLines(text)) {
        const QStringView code = codeOf(line, inBlockComment, joined);
        if (!code.trimmed().isEmpty() && !visit(code))
            return;
    }
}

// Distinct capture-1 names of the raw lines that match `directive`, in order of first
// appearance. A directive line starts with "//!" after white space and holds `keyword`.
QStringList directiveNames(const QString& path, QStringView keyword,
                           const QRegularExpression& directive) {
    const QString text = readTextFile(path);
    QStringList names;
    QSet<QString> seen;
    for (const QStringView line : textLines(text)) {
        if (!line.trimmed().startsWith(u"//!") || !line.contains(keyword))
            continue;
        const MatchSubject subject(line);
        const QRegularExpressionMatch match = subject.match(directive);
        if (!match.hasMatch())
            continue;
        QString name = match.captured(1);
        const qsizetype before = seen.size();
        seen.insert(name);
        if (seen.size() != before)
            names.append(std::move(name));
    }
    return names;
}

// True when some code line of the file holds `word` and matches `token`.
bool someCodeLineMatches(const QString& path, QStringView word, const QRegularExpression& token) {
    bool found = false;
    forEachCodeLine(path, [&](QStringView line) {
        found = line.contains(word) && MatchSubject(line).match(token).hasMatch();
        return !found;
    });
    return found;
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

// The subject is valid UTF-16 by now, so the library's own check of it is skipped. Qt 6.5
// added matchView and globalMatchView for a view, and 6.8 deprecates match and globalMatch
// on one.
QRegularExpressionMatch MatchSubject::match(const QRegularExpression& pattern) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return pattern.matchView(view_, 0, QRegularExpression::NormalMatch,
                             QRegularExpression::DontCheckSubjectStringMatchOption);
#else
    return pattern.match(view_, 0, QRegularExpression::NormalMatch,
                         QRegularExpression::DontCheckSubjectStringMatchOption);
#endif
}

QRegularExpressionMatchIterator MatchSubject::globalMatch(const QRegularExpression& pattern) const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return pattern.globalMatchView(view_, 0, QRegularExpression::NormalMatch,
                                   QRegularExpression::DontCheckSubjectStringMatchOption);
#else
    return pattern.globalMatch(view_, 0, QRegularExpression::NormalMatch,
                               QRegularExpression::DontCheckSubjectStringMatchOption);
#endif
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
        if (!line.contains(u'[') || !line.contains(u"params"))
            return true;
        const MatchSubject subject(line);
        QRegularExpressionMatchIterator matches = subject.globalMatch(kParamsIndex);
        while (matches.hasNext()) {
            // A number too large for an int counts as 0.
            bool ok = false;
            const int slot = matches.next().capturedView(1).toInt(&ok);
            slotIndices.insert(ok ? slot : 0);
        }
        return true;
    });
    return slotIndices;
}

bool sourceUsesFrameCount(const QString& path) {
    static const QRegularExpression kFrameToken(
        QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)"));
    return someCodeLineMatches(path, u"frame", kFrameToken);
}

bool sourceReadsHdrOutputActive(const QString& path) {
    static const QRegularExpression kHdrToken(QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)"));
    return someCodeLineMatches(path, u"hdrOutputActive", kHdrToken);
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
