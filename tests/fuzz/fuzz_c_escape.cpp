// Fuzzes cEscape with arbitrary UTF-16 text: the input bytes are little-endian code units,
// so unpaired surrogates occur as well. Between double quotes the result must be the body
// of a string literal in which every double quote and backslash is escaped and no trigraph
// sequence stands, and undoing the escapes must give back the input.

#include "FuzzSupport.h"
#include "ManifestWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));

    const QString escaped = loomcast::cEscape(text);
    // "??" and one of these is a trigraph, which a compiler warns of or replaces; the quotes
    // around the body cannot complete one.
    for (qsizetype i = 0; i + 2 < escaped.size(); ++i) {
        fuzz::require(!(escaped[i] == u'?' && escaped[i + 1] == u'?' &&
                        QStringView(u"=/'()!<>-").contains(escaped[i + 2])),
                      "a trigraph sequence", escaped);
    }
    QString unescaped;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        QChar c = escaped[i];
        fuzz::require(c != u'"', "an unescaped double quote", escaped);
        if (c == u'\\') {
            fuzz::require(i + 1 < escaped.size(), "a backslash at the end", escaped);
            c = escaped[++i];
            fuzz::require(c == u'"' || c == u'\\' || c == u'?', "an escape of another character",
                          escaped);
        }
        unescaped += c;
    }
    fuzz::require(unescaped == text, "unescaping does not give back the input", escaped);
    return 0;
}
