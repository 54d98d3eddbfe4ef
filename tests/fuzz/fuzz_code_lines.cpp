// Fuzzes the reading of a component source as comment-free code lines: strippedCodeLines
// against a reference comment scanner written directly from the rules of the one-flag
// scanner, run on the raw lines of the same file.

#include "FuzzSupport.h"
#include "InputRun.h"
#include "ShaderSources.h"
#include "Standalone.h"

#include <QStringList>

namespace {

// Unicode White_Space, all of which lies in the BMP: tab to carriage return, space, next
// line, and the space, line and paragraph separators.
bool isUnicodeSpace(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000;
}

bool holdsCode(const QString& text) {
    for (const QChar c : text) {
        if (!isUnicodeSpace(c))
            return true;
    }
    return false;
}

// The index of the first "*/" at or after `from`, or -1.
qsizetype findClose(const QString& line, qsizetype from) {
    for (qsizetype k = from; k + 1 < line.size(); ++k) {
        if (line[k] == u'*' && line[k + 1] == u'/')
            return k;
    }
    return -1;
}

// The comment scanner: one flag, inside-block-comment, carried from line to line.
QStringList referenceCodeLines(const QStringList& rawLines) {
    bool inBlock = false;
    QStringList result;
    for (const QString& line : rawLines) {
        const qsizetype n = line.size();
        qsizetype p = 0;
        if (inBlock) {
            const qsizetype close = findClose(line, 0);
            if (close < 0)
                continue;
            p = close + 2;
            inBlock = false;
        }
        QString code;
        while (p < n) {
            const bool slash = line[p] == u'/' && p + 1 < n;
            if (slash && line[p + 1] == u'/')
                break;
            if (slash && line[p + 1] == u'*') {
                const qsizetype close = findClose(line, p + 2);
                if (close < 0) {
                    inBlock = true;
                    break;
                }
                p = close + 2;
                continue;
            }
            code += line[p];
            ++p;
        }
        if (holdsCode(code))
            result += code;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::writeScratch(QStringLiteral("source.slang"), data, size);

    const QStringList raw = fuzz::readLines(path);
    for (const QString& line : raw) {
        fuzz::require(!line.contains(u'\r') && !line.contains(u'\n'),
                      "a raw line holds a line break character", line);
    }
    const QStringList code = loomcast::strippedCodeLines(path);
    const QStringList expected = referenceCodeLines(raw);
    if (code != expected) {
        fuzz::fail("strippedCodeLines differs from the reference scanner",
                   QStringLiteral("got [%1] expected [%2]")
                       .arg(code.join(QStringLiteral("|")), expected.join(QStringLiteral("|"))));
    }
    return 0;
}
