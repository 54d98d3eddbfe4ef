#include "ShaderSources.h"

#include "Diagnostics.h"
#include "TextFile.h"

#include <QRegularExpression>
#include <QStringView>

#include <algorithm>

namespace loomcast {

namespace {

bool holdsNonSpace(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// Hands each code line of the file to `visit`, in file order: the line with comments removed,
// skipped when nothing but white space is left. A line from which nothing was removed is handed
// on as it was read, without a copy. The only state carried from one line to the next is
// whether a block comment is open. Returning false from `visit` stops the reading.
template <typename Visit>
void forEachCodeLine(const QString& path, Visit visit) {
    static constexpr QStringView kBlockClose = u"*/";
    bool inBlockComment = false;
    forEachTextLine(path, [&](const QString& line) {
        const QStringView text(line);
        const qsizetype end = text.size();
        qsizetype p = 0;    // scan position
        qsizetype kept = 0; // start of the code run not yet copied into `code`
        bool changed = false;
        if (inBlockComment) {
            const qsizetype close = text.indexOf(kBlockClose);
            if (close < 0)
                return true; // the whole line is comment (or empty)
            inBlockComment = false;
            p = kept = close + 2;
            changed = true;
        }
        QString code;
        while (p < end) {
            // Only a "/" can start a marker; everything up to it is code.
            const qsizetype slash = text.indexOf(u'/', p);
            if (slash < 0 || slash + 1 == end)
                break;
            const QChar next = text[slash + 1];
            if (next != u'/' && next != u'*') {
                p = slash + 1;
                continue;
            }
            code.append(text.sliced(kept, slash - kept));
            changed = true;
            kept = end;
            if (next == u'/')
                break; // "//": the rest of the line is comment
            // "/*": the closer is searched after the opener, so "/*/" does not close.
            const qsizetype close = text.indexOf(kBlockClose, slash + 2);
            if (close < 0) {
                inBlockComment = true;
                break;
            }
            p = kept = close + 2;
        }
        if (!changed)
            return holdsNonSpace(text) ? visit(line) : true;
        code.append(text.sliced(kept));
        return holdsNonSpace(code) ? visit(code) : true;
    });
}

// Distinct capture-1 names of the raw lines that match `directive`, in order of first
// appearance.
QStringList directiveNames(const QString& path, const QRegularExpression& directive) {
    QStringList names;
    QSet<QString> seen;
    forEachTextLine(path, [&](const QString& line) {
        // Every directive holds "//!"; most lines do not, and skip the pattern.
        if (!line.contains(QLatin1StringView("//!")))
            return true;
        const QRegularExpressionMatch match = directive.match(line);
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

// True when some code line of the file holds `word` and matches `token`; stops at the first.
bool someCodeLineMatches(const QString& path, QLatin1StringView word,
                         const QRegularExpression& token) {
    bool found = false;
    forEachCodeLine(path, [&](const QString& line) {
        found = line.contains(word) && token.match(line).hasMatch();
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
    forEachCodeLine(path, [&](const QString& line) {
        lines.append(line);
        return true;
    });
    return lines;
}

QStringList declaredAliasInputs(const QString& path) {
    static const QRegularExpression kInputDirective(
        QStringLiteral(R"(^\s*//!\s*input\s+(\w+)\s*$)"));
    return directiveNames(path, kInputDirective);
}

QStringList declaredParameterIds(const QString& path) {
    static const QRegularExpression kParamDirective(
        QStringLiteral(R"(^\s*//!\s*param\s+(\w+)\s*$)"));
    return directiveNames(path, kParamDirective);
}

QSet<int> usedParamSlotIndices(const QString& path) {
    static const QRegularExpression kParamsIndex(
        QStringLiteral(R"(\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\])"));
    QSet<int> slotIndices;
    forEachCodeLine(path, [&](const QString& line) {
        if (!line.contains(QLatin1StringView("params")))
            return true;
        QRegularExpressionMatchIterator matches = kParamsIndex.globalMatch(line);
        while (matches.hasNext()) {
            // An index too large for an int converts to 0, which is what it counts as.
            slotIndices.insert(matches.next().capturedView(1).toInt());
        }
        return true;
    });
    return slotIndices;
}

bool sourceUsesFrameCount(const QString& path) {
    static const QRegularExpression kFrameToken(
        QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)"));
    return someCodeLineMatches(path, QLatin1StringView("frame"), kFrameToken);
}

bool sourceReadsHdrOutputActive(const QString& path) {
    static const QRegularExpression kHdrToken(QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)"));
    return someCodeLineMatches(path, QLatin1StringView("hdrOutputActive"), kHdrToken);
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
