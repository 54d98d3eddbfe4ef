// Fuzzes the line patterns against their regular expressions: every matcher must find in a
// random line exactly what QRegularExpression finds there, capture for capture. The input is
// taken as one line twice: its bytes as Latin-1 characters (so that the dictionary's words
// stand in it), and its bytes as UTF-16 code units (surrogates, unpaired ones among them).

#include "FuzzSupport.h"
#include "LinePatternReference.h"

#include <QString>

namespace {

void compare(const QString& line, bool latin1) {
    for (const reference::LinePattern pattern : reference::kLinePatterns) {
        // The special target is matched on the bytes of a path.
        if (pattern == reference::LinePattern::SpecialTarget && !latin1)
            continue;
        if (reference::byGenerator(pattern, line) != reference::byLibrary(pattern, line))
            fuzz::fail("a line pattern differs from its regular expression",
                       reference::patternText(pattern));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    compare(QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)), true);
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    compare(units, false);
    return 0;
}
