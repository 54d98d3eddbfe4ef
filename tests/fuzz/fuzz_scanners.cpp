// Fuzzes the five source scanners on one component source.
//
// Each result is compared with the scanner's regular expression (QRegularExpression, the
// reference of LinePatternReference.h) applied as the scanner's definition applies it: the
// directive patterns to the raw lines, the code patterns to the comment-free code lines.

#include "FuzzSupport.h"
#include "InputRun.h"
#include "LinePatternReference.h"
#include "ShaderSources.h"
#include "Standalone.h"

#include <QSet>
#include <QStringList>

namespace {

using reference::LinePattern;

// The distinct names of the directive lines, in order of first appearance.
QStringList referenceDirectives(const QStringList& raw, LinePattern pattern) {
    QStringList names;
    for (const QString& line : raw) {
        const reference::Found found = reference::byLibrary(pattern, line);
        if (found.isEmpty())
            continue;
        const QString name = line.sliced(found[0][0], found[0][1] - found[0][0]);
        if (!names.contains(name))
            names += name;
    }
    return names;
}

// The slots of every pc.params[N] read of the code lines; an index beyond the 32-bit range
// counts as 0.
QSet<int> referenceSlots(const QStringList& code) {
    QSet<int> readSlots;
    for (const QString& line : code) {
        for (const QList<qsizetype>& match : reference::byLibrary(LinePattern::ParamsIndex, line)) {
            bool ok = false;
            const int slot = line.sliced(match[2], match[3] - match[2]).toInt(&ok);
            readSlots.insert(ok ? slot : 0);
        }
    }
    return readSlots;
}

// True when some code line holds the token.
bool readsToken(const QStringList& code, LinePattern pattern) {
    for (const QString& line : code) {
        if (!reference::byLibrary(pattern, line).isEmpty())
            return true;
    }
    return false;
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
                    referenceDirectives(raw, LinePattern::InputDirective), "input directives");
    checkDirectives(loomcast::declaredParameterIds(path),
                    referenceDirectives(raw, LinePattern::ParamDirective), "param directives");

    const QStringList code = loomcast::strippedCodeLines(path);
    const QSet<int> readSlots = loomcast::usedParamSlotIndices(path);
    for (const int slot : readSlots)
        fuzz::require(slot >= 0, "negative slot", QString::number(slot));
    fuzz::require(readSlots == referenceSlots(code), "pc.params slots differ from the reference");

    fuzz::require(loomcast::sourceUsesFrameCount(path) == readsToken(code, LinePattern::FrameToken),
                  "frame-count read");
    fuzz::require(loomcast::sourceReadsHdrOutputActive(path) ==
                      readsToken(code, LinePattern::HdrToken),
                  "hdr-output read");
    return 0;
}
