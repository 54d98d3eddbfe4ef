#include "ShaderSources.h"
#include "TestTree.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include <algorithm>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;

namespace {

QByteArray utf16le(const QString& text) {
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QList<int> sorted(const QSet<int>& set) {
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

QStringList textLines(const QString& path) {
    QStringList lines;
    loomcast::forEachTextLine(path, [&](const QString& line) {
        lines.append(line);
        return true;
    });
    return lines;
}

} // namespace

class Tst_shadersources : public QObject {
    Q_OBJECT
private slots:
    void joinedPaths_data();
    void joinedPaths();
    void textLines_data();
    void textLines();
    void unreadablePaths_data();
    void unreadablePaths();
    void codeLines_data();
    void codeLines();
    void directives_data();
    void directives();
    void paramSlots_data();
    void paramSlots();
    void frameAndHdrTokens_data();
    void frameAndHdrTokens();
    void presetFrameCount_data();
    void presetFrameCount();
    void readerMatchesTextStream_data();
    void readerMatchesTextStream();
    void readerMatchesTextStreamOnRandomBytes_data();
    void readerMatchesTextStreamOnRandomBytes();
    void readerMatchesTextStreamOnPaths_data();
    void readerMatchesTextStreamOnPaths();
    void readsFileOfUnknownSizeToItsEnd();
    void scannersMatchPatterns_data();
    void scannersMatchPatterns();
    void scannersMatchPatternsOnRandomSources_data();
    void scannersMatchPatternsOnRandomSources();
};

void Tst_shadersources::joinedPaths_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plain") << u"shaders"_s << u"shaders/"_s;
    QTest::newRow("trailing slash") << u"shaders/"_s << u"shaders/"_s;
    QTest::newRow("root") << u"/"_s << u"/"_s;
    QTest::newRow("double root") << u"//"_s << u"/"_s;
    QTest::newRow("inner double slash") << u"a//b"_s << u"a//b/"_s;
    QTest::newRow("two trailing slashes") << u"a/b//"_s << u"a/b/"_s;
    QTest::newRow("dot") << u"./x/"_s << u"./x/"_s;
    QTest::newRow("dot dot") << u"../x"_s << u"../x/"_s;
    QTest::newRow("absolute") << u"/opt/sh"_s << u"/opt/sh/"_s;
}

void Tst_shadersources::joinedPaths() {
    QFETCH(QString, dir);
    QFETCH(QString, prefix);
    QCOMPARE(loomcast::joinShadersPath(dir, u"crt-pvm.glslp"_s), prefix + u"crt-pvm.glslp"_s);
    QCOMPARE(loomcast::slangComponentPath(dir, u"crt-scanline"_s),
             prefix + u"vulkan/components/crt-scanline.slang"_s);
    QCOMPARE(loomcast::slangComponentPath(dir, u"sub/%2 X"_s),
             prefix + u"vulkan/components/sub/%2 X.slang"_s);
}

void Tst_shadersources::textLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("final break adds nothing") << "a\nb\n"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("blank lines kept") << "a\n\nb"_ba << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("lone break") << "\n"_ba << QStringList{u""_s};
    QTest::newRow("crlf") << "a\r\nb\r\n"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone cr dropped") << "a\rb\nc\r"_ba << QStringList{u"ab"_s, u"c"_s};
    QTest::newRow("cr cr lf") << "a\r\r\nb"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("utf-8") << "caf\xC3\xA9"_ba << QStringList{u"caf\u00E9"_s};
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF"
                                  "a\nb"_ba
                               << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("second bom is text") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                           "a"_ba
                                        << QStringList{u"\uFEFFa"_s};
    QTest::newRow("utf-16le bom") << utf16le(u"a\u00E9\r\nb"_s)
                                  << QStringList{u"a\u00E9"_s, u"b"_s};
    QTest::newRow("utf-16be bom") << "\xFE\xFF\0a\0\n\0b"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("utf-32le bom") << "\xFF\xFE\0\0a\0\0\0"_ba << QStringList{u"a"_s};
    QTest::newRow("no bom: utf-8") << "a\0b\0"_ba << QStringList{u"a\0b\0"_s};
    QTest::newRow("nul kept") << "a\0b\n"_ba << QStringList{u"a\0b"_s};
    QTest::newRow("invalid utf-8") << "a\xFF"
                                      "b\n\xC3\nc"_ba
                                   << QStringList{u"a\uFFFDb"_s, u"\uFFFD"_s, u"c"_s};
    QTest::newRow("incomplete sequence at end dropped") << "z\xC3"_ba << QStringList{u"z"_s};

    // Sequences cut by the reader's 16 KiB chunks must still decode as one.
    const QByteArray run(16383, 'x');
    QTest::newRow("character across chunks")
        << run + "\xC3\xA9\ny"_ba << QStringList{QString::fromLatin1(run) + u"\u00E9"_s, u"y"_s};
    QTest::newRow("crlf across chunks")
        << run + "\r\ny"_ba << QStringList{QString::fromLatin1(run), u"y"_s};
}

void Tst_shadersources::textLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    TestTree tree;
    QCOMPARE(::textLines(tree.write(u"f.txt"_s, bytes)), lines);
}

void Tst_shadersources::unreadablePaths_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << u"vulkan/components/none.slang"_s << false;
    QTest::newRow("directory") << u"vulkan/components/dir.slang"_s << true;
    QTest::newRow("dangling link") << u"vulkan/components/link.slang"_s << false;
}

// Nothing readable behind the path: every reader comes back empty, and only the directory
// exists.
void Tst_shadersources::unreadablePaths() {
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    TestTree tree;
    QVERIFY(QDir().mkpath(tree.path(u"vulkan/components/dir.slang"_s)));
    QVERIFY(QFile::link(tree.path(u"gone.slang"_s), tree.path(u"vulkan/components/link.slang"_s)));
    const QString path = tree.path(relative);

    QCOMPARE(loomcast::pathExists(path), exists);
    QCOMPARE(::textLines(path), QStringList());
    QCOMPARE(loomcast::strippedCodeLines(path), QStringList());
    QCOMPARE(loomcast::declaredAliasInputs(path), QStringList());
    QCOMPARE(loomcast::declaredParameterIds(path), QStringList());
    QCOMPARE(loomcast::usedParamSlotIndices(path), QSet<int>());
    QCOMPARE(loomcast::sourceUsesFrameCount(path), false);
    QCOMPARE(loomcast::sourceReadsHdrOutputActive(path), false);
}

void Tst_shadersources::codeLines_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("code");
    QTest::newRow("comments and blanks only")
        << "// a\n\n/* b\n c */\n   \n//! input X\n"_ba << QStringList();
    QTest::newRow("indentation and blank before comment kept")
        << "    x = 1; // note"_ba << QStringList{u"    x = 1; "_s};
    QTest::newRow("untouched line kept whole") << "\t x \t"_ba << QStringList{u"\t x \t"_s};
    QTest::newRow("comment leaves nothing") << "a/* x */b"_ba << QStringList{u"ab"_s};
    QTest::newRow("only white space left") << "/* a */ // b"_ba << QStringList();
    QTest::newRow("empty block") << "/**/x/**/"_ba << QStringList{u"x"_s};
    QTest::newRow("no nesting") << "/* a /* b */ c */"_ba << QStringList{u" c */"_s};
    QTest::newRow("closer outside comment is code")
        << "x = a */ b;"_ba << QStringList{u"x = a */ b;"_s};
    QTest::newRow("slash star slash opens")
        << "a /*/ b\nc */ d"_ba << QStringList{u"a "_s, u" d"_s};
    QTest::newRow("line comment first")
        << "x //* y\nz */ w"_ba << QStringList{u"x "_s, u"z */ w"_s};
    QTest::newRow("line comment hides opener") << "// /*\ncode"_ba << QStringList{u"code"_s};
    QTest::newRow("line comment inside block ignored")
        << "/* // */ code"_ba << QStringList{u" code"_s};
    QTest::newRow("across lines") << "a /* b\nc */ d\ne"_ba
                                  << QStringList{u"a "_s, u" d"_s, u"e"_s};
    QTest::newRow("opener at end of line") << "x /*\n\ny\n*/ z"_ba << QStringList{u"x "_s, u" z"_s};
    QTest::newRow("closer then more comments")
        << "/*\n*/ a /* b */ c // d"_ba << QStringList{u" a  c "_s};
    QTest::newRow("closer at end of line") << "/*\nx */\ny"_ba << QStringList{u"y"_s};
    QTest::newRow("never closed") << "a\n/* b\nc\nd"_ba << QStringList{u"a"_s};
    QTest::newRow("lone slashes are code") << "a / b /"_ba << QStringList{u"a / b /"_s};
    QTest::newRow("quotes not special") << "s = \"http://x\";"_ba << QStringList{u"s = \"http:"_s};
    QTest::newRow("crlf") << "a\r\n/* b\r\nc */ d\r\n"_ba << QStringList{u"a"_s, u" d"_s};
    QTest::newRow("bom") << "\xEF\xBB\xBF"
                            "x"_ba
                         << QStringList{u"x"_s};
    QTest::newRow("line separator is white space")
        << "\xE2\x80\xA8/* c */\n\xE2\x80\xA9\n\xC2\xA0\xE3\x80\x80\n\xC2\x85"_ba << QStringList();
    QTest::newRow("white space kept around code")
        << "\xE2\x80\xA8x/* c */"_ba << QStringList{u"\u2028x"_s};
    QTest::newRow("information separator is not white space")
        << "/* c */\x1C"_ba << QStringList{u"\u001C"_s};
    QTest::newRow("zero width space is not white space")
        << "\xE2\x80\x8B"_ba << QStringList{u"\u200B"_s};
}

void Tst_shadersources::codeLines() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, code);
    TestTree tree;
    QCOMPARE(loomcast::strippedCodeLines(tree.write(u"s.slang"_s, source)), code);
}

void Tst_shadersources::directives_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("loose spacing") << "  //!input   CRT_BEAM  \n//!\tparam\tgain\t"_ba
                                   << QStringList{u"CRT_BEAM"_s} << QStringList{u"gain"_s};
    QTest::newRow("vertical tab and form feed are spacing") << "//!\x0Binput\x0C"
                                                               "A\x0B"_ba
                                                            << QStringList{u"A"_s} << QStringList();
    QTest::newRow("duplicates dropped")
        << "//! input A\n//! param a\n//! param b\n//! input A\n//! param a\n"_ba
        << QStringList{u"A"_s} << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("case-sensitive names")
        << "//! param a\n//! param A\n"_ba << QStringList() << QStringList{u"a"_s, u"A"_s};
    QTest::newRow("almost directives")
        << "// ! param x\n//! param x y\n//! Param x\n//! param x // note\n"
           "x; //! param x\n//! paramx\n//! param\n/// param x\n//! input x-y\n"_ba
        << QStringList() << QStringList();
    QTest::newRow("non-ASCII name")
        << "//! param caf\xC3\xA9\n//! input \xD9\xA1"_ba << QStringList() << QStringList();
    QTest::newRow("inside a block comment")
        << "/*\n//! input SRC\n//! param x\n*/"_ba << QStringList{u"SRC"_s} << QStringList{u"x"_s};
    QTest::newRow("crlf") << "//! input A\r\n//! param b\r\n"_ba << QStringList{u"A"_s}
                          << QStringList{u"b"_s};
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF//! param x"_ba << QStringList()
                               << QStringList{u"x"_s};
    QTest::newRow("utf-16le bom") << utf16le(u"//! input A\n//! param p_1\n"_s)
                                  << QStringList{u"A"_s} << QStringList{u"p_1"_s};
}

void Tst_shadersources::directives() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, params);
    TestTree tree;
    const QString path = tree.write(u"s.slang"_s, source);
    QCOMPARE(loomcast::declaredAliasInputs(path), inputs);
    QCOMPARE(loomcast::declaredParameterIds(path), params);
}

void Tst_shadersources::paramSlots_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<int>>("indices");
    QTest::newRow("spacing") << "x = pc.params[3] + pc . params [ 12 ];"_ba << QList<int>{3, 12};
    QTest::newRow("line comment") << "// pc.params[7]"_ba << QList<int>();
    QTest::newRow("block comment")
        << "/* pc.params[4]\npc.params[6] */ pc.params[5]"_ba << QList<int>{5};
    QTest::newRow("leading zeros") << "pc.params[007]"_ba << QList<int>{7};
    QTest::newRow("largest int") << "pc.params[2147483647]"_ba << QList<int>{2147483647};
    QTest::newRow("overflow counts as 0") << "pc.params[2147483648]"_ba << QList<int>{0};
    QTest::newRow("eleven nines") << "pc.params[99999999999] pc.params[2]"_ba << QList<int>{0, 2};
    QTest::newRow("not literal decimals")
        << "pc.params[i] pc.params[0x3] pc.params[-1] pc.params[\xD9\xA1]"_ba << QList<int>();
    QTest::newRow("identifier boundary")
        << "mypc.params[1] self.pc.params[2] pc.params3[4] (pc.params[5])"_ba << QList<int>{2, 5};
    QTest::newRow("one line only") << "pc.params[\n8]"_ba << QList<int>();
    QTest::newRow("repeats and many lines")
        << "pc.params[1]\n\npc.params[1]; pc.params[0]"_ba << QList<int>{0, 1};
}

void Tst_shadersources::paramSlots() {
    QFETCH(QByteArray, source);
    QFETCH(QList<int>, indices);
    TestTree tree;
    QCOMPARE(sorted(loomcast::usedParamSlotIndices(tree.write(u"s.slang"_s, source))), indices);
}

void Tst_shadersources::frameAndHdrTokens_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("hdr");
    QTest::newRow("none") << "x = pc.params[0];"_ba << false << false;
    QTest::newRow("frame count") << "f = float(pc.frameCount);"_ba << true << false;
    QTest::newRow("frame direction with spaces") << "d = pc . frameDirection;"_ba << true << false;
    QTest::newRow("hdr flag") << "if (pc.hdrOutputActive != 0)"_ba << false << true;
    QTest::newRow("both on later lines")
        << "a;\nb = pc.hdrOutputActive;\nc = pc.frameCount;"_ba << true << true;
    QTest::newRow("longer identifier before")
        << "mypc.frameCount; xpc.hdrOutputActive"_ba << false << false;
    QTest::newRow("member access before")
        << "self.pc.frameCount; self.pc.hdrOutputActive"_ba << true << true;
    QTest::newRow("parenthesis before") << "(pc.frameCount)"_ba << true << false;
    QTest::newRow("non-ASCII letter before") << "\xC3\xA9pc.frameCount"_ba << true << false;
    QTest::newRow("longer member")
        << "pc.frameCountScale pc.frameDirections pc.hdrOutputActive2"_ba << false << false;
    QTest::newRow("case matters") << "PC.frameCount pc.framecount pc.HdrOutputActive"_ba << false
                                  << false;
    QTest::newRow("in comments")
        << "/* pc.frameCount */\n// pc.hdrOutputActive\n/*\npc.frameDirection\n*/"_ba << false
        << false;
    QTest::newRow("split over lines")
        << "pc.\nframeCount pc\n.hdrOutputActive"_ba << false << false;
}

void Tst_shadersources::frameAndHdrTokens() {
    QFETCH(QByteArray, source);
    QFETCH(bool, frame);
    QFETCH(bool, hdr);
    TestTree tree;
    const QString path = tree.write(u"s.slang"_s, source);
    QCOMPARE(loomcast::sourceUsesFrameCount(path), frame);
    QCOMPARE(loomcast::sourceReadsHdrOutputActive(path), hdr);
}

void Tst_shadersources::presetFrameCount_data() {
    QTest::addColumn<QByteArrayList>("shaders");
    QTest::addColumn<bool>("uses");
    QTest::newRow("no passes") << QByteArrayList() << false;
    QTest::newRow("no reads") << QByteArrayList{"plain", "plain"} << false;
    QTest::newRow("first pass reads direction") << QByteArrayList{"direction", "plain"} << true;
    QTest::newRow("later pass reads count") << QByteArrayList{"plain", "count"} << true;
    QTest::newRow("missing pass skipped") << QByteArrayList{"missing", "count"} << true;
    QTest::newRow("frag-only pass not scanned") << QByteArrayList{"fragonly"} << false;
    QTest::newRow("directory pass skipped") << QByteArrayList{"dir", "count"} << true;
    QTest::newRow("read only in a comment") << QByteArrayList{"commented"} << false;
}

void Tst_shadersources::presetFrameCount() {
    QFETCH(QByteArrayList, shaders);
    QFETCH(bool, uses);
    TestTree tree;
    tree.component(u"plain"_s, "x = pc.params[0];\n");
    tree.component(u"direction"_s, "d = pc.frameDirection;\n");
    tree.component(u"count"_s, "f = pc.frameCount;\n");
    tree.component(u"commented"_s, "/* f = pc.frameCount; */\n");
    tree.component(u"fragonly"_s, "f = pc.frameCount;\n", u"frag"_s);
    QVERIFY(QDir().mkpath(tree.path(u"vulkan/components/dir.slang"_s)));

    std::vector<PassDecl> passes;
    for (const QByteArray& shader : shaders) {
        PassDecl pass{};
        pass.shader = shader.constData();
        pass.alias = "";
        pass.extentAlias = "";
        passes.push_back(pass);
    }
    PresetDecl decl{};
    decl.name = "test";
    decl.feedbackPassIndex = -1;
    decl.passes = passes.empty() ? nullptr : passes.data();
    decl.passCount = std::int32_t(passes.size());
    QCOMPARE(loomcast::presetUsesFrameCount(tree.root() + u'/', decl), uses);

    // A negative count is no passes; the pointer is not read.
    decl.passes = nullptr;
    decl.passCount = -1;
    QCOMPARE(loomcast::presetUsesFrameCount(tree.root(), decl), false);
}

namespace {

// The reader the line reading must agree with, byte for byte: QFile in text mode with a
// UTF-8 QTextStream that honours byte-order marks.
QStringList textStreamLines(const QString& path) {
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(true);
    QString line;
    while (stream.readLineInto(&line))
        lines.append(line);
    return lines;
}

// Empty when forEachTextLine hands on the reference's lines, both to a visitor that keeps
// each line and to one that copies it out (which lets the reader reuse its buffer), and
// when stopping at the first line hands on no more; otherwise what differs.
QString readerDifference(const QString& path) {
    const QStringList expected = textStreamLines(path);
    for (const bool copyOut : {false, true}) {
        QStringList lines;
        loomcast::forEachTextLine(path, [&](const QString& line) {
            lines.append(copyOut ? QString(line.constData(), line.size()) : line);
            return true;
        });
        if (lines != expected) {
            qsizetype same = 0;
            while (same < lines.size() && same < expected.size() && lines[same] == expected[same])
                ++same;
            return u"%1 visitor: %2 lines, expected %3; line %4 differs"_s.arg(
                copyOut ? u"copying"_s : u"keeping"_s, QString::number(lines.size()),
                QString::number(expected.size()), QString::number(same));
        }
    }
    qsizetype visits = 0;
    loomcast::forEachTextLine(path, [&](const QString&) {
        ++visits;
        return false;
    });
    if (visits != std::min<qsizetype>(1, expected.size()))
        return u"stopping visitor saw %1 lines"_s.arg(visits);
    return QString();
}

QByteArray utf16be(const QString& text) {
    QByteArray bytes("\xFE\xFF");
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

QByteArray utf32(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray("\0\0\xFE\xFF", 4);
    for (char32_t c : text.toUcs4()) {
        char unit[4];
        for (int i = 0; i < 4; ++i)
            unit[littleEndian ? i : 3 - i] = char((c >> (8 * i)) & 0xFF);
        bytes.append(unit, 4);
    }
    return bytes;
}

// The reader decodes 16 KiB slices, searches for lines after every 4 of them, and hands on a
// line of two blocks or more in the buffer it was decoded in.
constexpr qsizetype kSlice = 16384;
constexpr qsizetype kBlock = 4 * kSlice;
constexpr qsizetype kLongLine = 2 * kBlock;

QByteArray filler(qsizetype size) {
    return QByteArray(size, 'x');
}

// Pieces the random byte strings are made of: line breaks and carriage returns, NUL, ASCII,
// valid and cut UTF-8 sequences, invalid bytes, byte-order marks and UTF-16/32 code units.
const QByteArrayList& randomPieces() {
    static const QByteArrayList pieces{
        "\r"_ba,
        "\n"_ba,
        "\r\n"_ba,
        "\n\r"_ba,
        QByteArray(1, '\0'),
        "a"_ba,
        "Zq9"_ba,
        " \t"_ba,
        "/*"_ba,
        "\xC3\xA9"_ba,
        "\xE2\x82\xAC"_ba,
        "\xF0\x9F\x98\x80"_ba,
        "\xC3"_ba,
        "\xE2\x82"_ba,
        "\xF0\x9F\x98"_ba,
        "\x80"_ba,
        "\xBF"_ba,
        "\xC0\x80"_ba,
        "\xED\xA0\x80"_ba,
        "\xF4\x90\x80\x80"_ba,
        "\xFF"_ba,
        "\xFE"_ba,
        "\xEF\xBB\xBF"_ba,
        "\xFF\xFE"_ba,
        "\xFE\xFF"_ba,
        QByteArray("\xFF\xFE\0\0", 4),
        QByteArray("\0\0\xFE\xFF", 4),
        QByteArray("\r\0", 2),
        QByteArray("\0\r", 2),
        QByteArray("\n\0", 2),
        QByteArray("\0\n", 2),
        "\x3D\xD8"_ba,
        "\x00\xDE"_ba,
    };
    return pieces;
}

QByteArray randomBytes(QRandomGenerator& random, qsizetype fillerBytes) {
    QByteArray bytes;
    // A string starts with a byte-order mark now and then, so that the UTF-16 and UTF-32
    // decoders see the random pieces too.
    static const QByteArrayList marks{"\xEF\xBB\xBF"_ba, "\xFF\xFE"_ba, "\xFE\xFF"_ba,
                                      QByteArray("\xFF\xFE\0\0", 4), QByteArray("\0\0\xFE\xFF", 4)};
    if (random.bounded(3) == 0)
        bytes += marks[random.bounded(int(marks.size()))];
    if (fillerBytes > 0)
        bytes += filler(fillerBytes - random.bounded(48));
    const QByteArrayList& pieces = randomPieces();
    const int count = random.bounded(64);
    for (int i = 0; i < count; ++i) {
        if (random.bounded(8) == 0)
            bytes += char(random.bounded(256));
        else
            bytes += pieces[random.bounded(int(pieces.size()))];
    }
    return bytes;
}

} // namespace

void Tst_shadersources::readerMatchesTextStream_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no final break") << "abc"_ba;
    QTest::newRow("final break") << "abc\n"_ba;
    QTest::newRow("only breaks") << "\n\n\n"_ba;
    QTest::newRow("blank lines") << "a\n\n\nb\n"_ba;
    QTest::newRow("crlf") << "a\r\nb\r\n"_ba;
    QTest::newRow("lone cr") << "a\rb\r"_ba;
    QTest::newRow("only cr") << "\r\r\r"_ba;
    QTest::newRow("cr cr lf") << "a\r\r\nb\n\r"_ba;
    QTest::newRow("nul") << QByteArray("\0a\0b\n\0\n", 8);
    QTest::newRow("utf-8") << "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n"_ba;
    QTest::newRow("invalid utf-8") << "\x80x\xC0\x80y\xED\xA0\x80z\xF4\x90\x80\x80\xFF\xFE\n"_ba;
    QTest::newRow("cut 2-byte sequence at end") << "a\xC3"_ba;
    QTest::newRow("cut 3-byte sequence at end") << "a\xE2\x82"_ba;
    QTest::newRow("cut 4-byte sequence at end") << "a\n\xF0\x9F\x98"_ba;
    QTest::newRow("cut sequence before break") << "a\xE2\x82\nb\xF0\n"_ba;
    QTest::newRow("cr inside sequence") << "a\xE2\r\x82\xAC"_ba;
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF"
                                  "a\nb"_ba;
    QTest::newRow("utf-8 bom only") << "\xEF\xBB\xBF"_ba;
    QTest::newRow("two utf-8 boms") << "\xEF\xBB\xBF\xEF\xBB\xBF"_ba;
    QTest::newRow("cut utf-8 bom") << "\xEF\xBB"_ba;
    QTest::newRow("cr before bom") << "\r\xEF\xBB\xBF"
                                      "a"_ba;
    QTest::newRow("utf-16le") << utf16le(u"a\r\n\u0D05\u0A0D\r\n\U0001F600"_s);
    QTest::newRow("utf-16le odd byte at end") << utf16le(u"ab"_s) + "c"_ba;
    QTest::newRow("utf-16le lone surrogates") << utf16le(u"a"_s) + "\x3D\xD8\n\0\x00\xDE"_ba;
    QTest::newRow("utf-16le bom only") << "\xFF\xFE"_ba;
    QTest::newRow("utf-16le bom and one byte") << QByteArray("\xFF\xFE\0", 3);
    QTest::newRow("utf-16be") << utf16be(u"a\r\n\u0D05\n\u0A0D"_s);
    QTest::newRow("utf-16be bom only") << "\xFE\xFF"_ba;
    QTest::newRow("utf-32le") << utf32(u"a\r\nb\U0001F600\n"_s, true);
    QTest::newRow("utf-32le bom only") << QByteArray("\xFF\xFE\0\0", 4);
    QTest::newRow("utf-32le cut unit") << utf32(u"ab"_s, true) + "c\0"_ba;
    QTest::newRow("utf-32be") << utf32(u"a\r\nb\U0001F600"_s, false);
    QTest::newRow("utf-32 beyond unicode") << QByteArray("\xFF\xFE\0\0\0\0\x11\0a\0\0\0", 12);
    QTest::newRow("mark after the first slice") << filler(kSlice) + "\xFF\xFE"
                                                                    "a\0\n\0"_ba;

    // Around the slice and block boundaries of the reader.
    for (const qsizetype boundary : {kSlice, 2 * kSlice, kBlock, kBlock + kSlice, kLongLine}) {
        const QByteArray at = QByteArray::number(boundary);
        for (qsizetype shift = -3; shift <= 1; ++shift) {
            const QByteArray by = at + (shift < 0 ? "" : "+") + QByteArray::number(shift);
            QTest::newRow("break at " + by) << filler(boundary + shift) + "\nrest\n"_ba;
            QTest::newRow("cr at " + by) << filler(boundary + shift) + "\r\r\nrest"_ba;
            QTest::newRow("nul at " + by) << filler(boundary + shift) + QByteArray(1, '\0');
            QTest::newRow("4-byte sequence at " + by)
                << filler(boundary + shift) + "\xF0\x9F\x98\x80\n"_ba;
            QTest::newRow("3-byte sequence at " + by)
                << filler(boundary + shift) + "\xE2\x82\xAC"_ba;
            QTest::newRow("2-byte sequence at " + by) << filler(boundary + shift) + "\xC3\xA9"_ba;
            QTest::newRow("cut sequence at " + by) << filler(boundary + shift) + "\xF0\x9F\nz"_ba;
            QTest::newRow("cut sequence at end at " + by)
                << filler(boundary + shift) + "\xE2\x82"_ba;
            QTest::newRow("cr in sequence at " + by)
                << filler(boundary + shift) + "\xE2\r\x82\xAC"_ba;
        }
        QTest::newRow("utf-16 surrogates across " + at)
            << utf16le(QString(boundary / 2 - 2, u'y') + u"\U0001F600\r\n"_s);
        QTest::newRow("utf-16 cr lf across " + at)
            << utf16le(QString(boundary / 2 - 2, u'y') + u"\r\nz"_s);
        QTest::newRow("utf-8 bom and sequence across " + at)
            << "\xEF\xBB\xBF"_ba + filler(boundary - 4) + "\xC3\xA9"_ba;
    }

    // Lines of every length around the slice size, and lines longer than a block.
    QByteArray lines;
    for (qsizetype length = kSlice - 40; length < kSlice + 40; length += 7)
        lines += filler(length) + "\n";
    QTest::newRow("lines around the slice size") << lines;
    QByteArray shortLines;
    while (shortLines.size() < 3 * kBlock)
        shortLines += "    float w = pc.params[3]; // \xC2\xB7\r\n"_ba;
    QTest::newRow("short lines over three blocks") << shortLines;
    QTest::newRow("one line over three blocks")
        << filler(kBlock) + "\xC3\xA9"_ba + filler(2 * kBlock) + "\r"_ba;
    QTest::newRow("long line then short lines")
        << filler(kLongLine + 3) + "\na\nb\n\n"_ba + filler(kSlice) + "\n"_ba;
    QTest::newRow("long lines back to back")
        << filler(kLongLine - 1) + "\n"_ba + filler(kLongLine) + "\n"_ba + filler(kLongLine + 1) +
               "\r\n"_ba + filler(3 * kLongLine);
}

void Tst_shadersources::readerMatchesTextStream() {
    QFETCH(QByteArray, bytes);
    TestTree tree;
    const QString difference = readerDifference(tree.write(u"f.txt"_s, bytes));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Rows of pseudo-random byte strings from fixed seeds; a failure names the string's seed,
// index and bytes.
void Tst_shadersources::readerMatchesTextStreamOnRandomBytes_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<qsizetype>("fillerBytes");
    for (quint32 seed = 1; seed <= 30; ++seed)
        QTest::addRow("short %u", seed) << seed << 100 << qsizetype(0);
    for (quint32 seed = 31; seed <= 36; ++seed)
        QTest::addRow("across a slice %u", seed) << seed << 40 << kSlice;
    for (quint32 seed = 37; seed <= 38; ++seed)
        QTest::addRow("across a block %u", seed) << seed << 8 << kBlock;
}

void Tst_shadersources::readerMatchesTextStreamOnRandomBytes() {
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QFETCH(qsizetype, fillerBytes);
    QRandomGenerator random(seed);
    TestTree tree;
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = randomBytes(random, fillerBytes);
        const QString difference = readerDifference(tree.write(u"f.txt"_s, bytes));
        if (!difference.isEmpty()) {
            const QByteArray tail = bytes.size() > 200 ? bytes.right(200) : bytes;
            QFAIL(qPrintable(u"string %1 (%2 bytes, last: %3): %4"_s.arg(
                QString::number(i), QString::number(bytes.size()),
                QString::fromLatin1(tail.toHex(' ')), difference)));
        }
    }
}

void Tst_shadersources::readerMatchesTextStreamOnPaths_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("hasLines");
    QTest::newRow("file") << u"file.slang"_s << true;
    QTest::newRow("link to a file") << u"link.slang"_s << true;
    QTest::newRow("missing") << u"none.slang"_s << false;
    QTest::newRow("directory") << u"dir.slang"_s << false;
    QTest::newRow("dangling link") << u"dangling.slang"_s << false;
    QTest::newRow("socket") << u"socket.slang"_s << false;
}

void Tst_shadersources::readerMatchesTextStreamOnPaths() {
    QFETCH(QString, relative);
    QFETCH(bool, hasLines);
    TestTree tree;
    tree.write(u"file.slang"_s, "a\r\nb"_ba);
    QVERIFY(QFile::link(tree.path(u"file.slang"_s), tree.path(u"link.slang"_s)));
    QVERIFY(QFile::link(tree.path(u"gone.slang"_s), tree.path(u"dangling.slang"_s)));
    QVERIFY(QDir().mkpath(tree.path(u"dir.slang"_s)));
    const QByteArray socketPath = QFile::encodeName(tree.path(u"socket.slang"_s));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socketFd >= 0);
    const bool bound =
        ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socketFd);
    QVERIFY(bound);

    const QString path = tree.path(relative);
    const QString difference = readerDifference(path);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(!::textLines(path).isEmpty(), hasLines);
}

// procfs reports a size of 0 for files that hold far more than one read returns; the reader
// must go on until the system reports the end. Every mapping in smaps ends with "VmFlags:".
void Tst_shadersources::readsFileOfUnknownSizeToItsEnd() {
    const QString path = u"/proc/self/smaps"_s;
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
        QSKIP("no procfs here");
    const QStringList lines = ::textLines(path);
    const qsizetype mappings = lines.filter(QRegularExpression(u"^VmFlags:"_s)).size();
    QVERIFY2(mappings > 50, qPrintable(QString::number(mappings)));
    QVERIFY2(lines.last().startsWith(u"VmFlags:"), qPrintable(lines.last()));
}

namespace {

// The scanners as their patterns define them, without the shortcuts that skip lines: every
// raw line (read by the reference reader) or every code line is tried, with its unpaired
// surrogates replaced, since the pattern library matches nothing in invalid UTF-16.
QStringList plainDirectiveNames(const QString& path, const QRegularExpression& directive) {
    QStringList names;
    for (const QString& line : textStreamLines(path)) {
        const QRegularExpressionMatch match =
            directive.match(loomcast::withUnpairedSurrogatesReplaced(line));
        if (match.hasMatch() && !names.contains(match.captured(1)))
            names.append(match.captured(1));
    }
    return names;
}

QList<int> plainSlotIndices(const QString& path) {
    static const QRegularExpression kParamsIndex(
        u"\\bpc\\s*\\.\\s*params\\s*\\[\\s*(\\d+)\\s*\\]"_s);
    QSet<int> indices;
    for (const QString& line : loomcast::strippedCodeLines(path)) {
        QRegularExpressionMatchIterator matches =
            kParamsIndex.globalMatch(loomcast::withUnpairedSurrogatesReplaced(line));
        while (matches.hasNext())
            indices.insert(matches.next().capturedView(1).toInt());
    }
    return sorted(indices);
}

bool plainSomeCodeLineMatches(const QString& path, const QRegularExpression& token) {
    const QStringList lines = loomcast::strippedCodeLines(path);
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return token.match(loomcast::withUnpairedSurrogatesReplaced(line)).hasMatch();
    });
}

// Empty when all five scanners agree with their plain versions on the file; otherwise which
// one does not.
QString scannerDifference(const QString& path) {
    static const QRegularExpression kInputDirective(u"^\\s*//!\\s*input\\s+(\\w+)\\s*$"_s);
    static const QRegularExpression kParamDirective(u"^\\s*//!\\s*param\\s+(\\w+)\\s*$"_s);
    static const QRegularExpression kFrameToken(
        u"\\bpc\\s*\\.\\s*(frameCount|frameDirection)\\b"_s);
    static const QRegularExpression kHdrToken(u"\\bpc\\s*\\.\\s*hdrOutputActive\\b"_s);
    QStringList differing;
    if (loomcast::declaredAliasInputs(path) != plainDirectiveNames(path, kInputDirective))
        differing << u"declaredAliasInputs"_s;
    if (loomcast::declaredParameterIds(path) != plainDirectiveNames(path, kParamDirective))
        differing << u"declaredParameterIds"_s;
    if (sorted(loomcast::usedParamSlotIndices(path)) != plainSlotIndices(path))
        differing << u"usedParamSlotIndices"_s;
    if (loomcast::sourceUsesFrameCount(path) != plainSomeCodeLineMatches(path, kFrameToken))
        differing << u"sourceUsesFrameCount"_s;
    if (loomcast::sourceReadsHdrOutputActive(path) != plainSomeCodeLineMatches(path, kHdrToken))
        differing << u"sourceReadsHdrOutputActive"_s;
    return differing.join(u", "_s);
}

// Source text made of pieces that come close to what the patterns match, now and then exactly.
QString randomSource(QRandomGenerator& random, bool withSurrogates) {
    static const QStringList pieces{u"pc"_s,
                                    u"mypc"_s,
                                    u"PC"_s,
                                    u"."_s,
                                    u" . "_s,
                                    u" "_s,
                                    u"\t"_s,
                                    u"\v"_s,
                                    u"\f"_s,
                                    u"params"_s,
                                    u"params3"_s,
                                    u"["_s,
                                    u"]"_s,
                                    u" [ "_s,
                                    u" ] "_s,
                                    u"0"_s,
                                    u"7"_s,
                                    u"007"_s,
                                    u"2147483647"_s,
                                    u"2147483648"_s,
                                    u"99999999999"_s,
                                    u"\u0661"_s,
                                    u"frameCount"_s,
                                    u"frameDirection"_s,
                                    u"frameCountScale"_s,
                                    u"frame"_s,
                                    u"hdrOutputActive"_s,
                                    u"hdrOutputActiveMask"_s,
                                    u"Active"_s,
                                    u"("_s,
                                    u")"_s,
                                    u";"_s,
                                    u"x"_s,
                                    u"_"_s,
                                    u"\u00E9"_s,
                                    u"//"_s,
                                    u"/*"_s,
                                    u"*/"_s,
                                    u"/"_s,
                                    u"*"_s,
                                    u"\n"_s,
                                    u"\n"_s,
                                    u"\r\n"_s,
                                    u"//!"_s,
                                    u"input"_s,
                                    u"param"_s,
                                    u"NAME"_s,
                                    u"a_1"_s,
                                    u"pc.params["_s,
                                    u"pc . params [ "_s,
                                    u"pc.frameCount"_s,
                                    u"pc.frameDirection"_s,
                                    u"pc.hdrOutputActive"_s,
                                    u"\n//! input "_s,
                                    u"\n//! param "_s,
                                    u"\n  //!param\t"_s,
                                    u"\u2028"_s};
    QString source;
    const int count = random.bounded(80);
    for (int i = 0; i < count; ++i) {
        if (withSurrogates && random.bounded(16) == 0)
            source += QChar(char16_t(random.bounded(2) ? 0xD800 : 0xDC00));
        else
            source += pieces[random.bounded(int(pieces.size()))];
    }
    return source;
}

} // namespace

void Tst_shadersources::scannersMatchPatterns_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("several reads on one line") << "pc.params[1] pc.params[2]+pc . params [ 3 ]"_ba;
    QTest::newRow("reads back to back") << "pc.params[1]pc.params[2]pc.params[3]"_ba;
    QTest::newRow("params and bracket but no read") << "pc.params[1] params[ x"_ba;
    QTest::newRow("bracket before params") << "[ params pc.params"_ba;
    QTest::newRow("read after a near miss") << "params [pc.params[4]"_ba;
    QTest::newRow("reads split by a block comment") << "pc.par/* x */ams[5] pc./**/frameCount"_ba;
    QTest::newRow("hdr word at the edges") << "hdrOutputActive\npc.hdrOutputActive"_ba;
    QTest::newRow("hdr word too short") << "pc.hdrOutputActiv"_ba;
    QTest::newRow("frame word at the end") << "x = pc.frame"_ba;
    QTest::newRow("directive after vertical tab") << "\v//!\fparam x\n\t//!input\vY"_ba;
    QTest::newRow("keyword of the other directive") << "//! inputs x\n//! params y"_ba;
    QTest::newRow("lone surrogate on a matching line")
        << utf16le(u"pc.params[5] \xD800\n//! param \xDC00 z\n//! input a\xD800\npc.frameCount "
                   u"\xDC00"_s);
    QTest::newRow("surrogates paired by removing a comment")
        << utf16le(u"pc.params[6] \xD83D/* x */\xDE00 pc.hdrOutputActive"_s);
}

void Tst_shadersources::scannersMatchPatterns() {
    QFETCH(QByteArray, source);
    TestTree tree;
    const QString difference = scannerDifference(tree.write(u"s.slang"_s, source));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void Tst_shadersources::scannersMatchPatternsOnRandomSources_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("utf16");
    for (quint32 seed = 101; seed <= 116; ++seed)
        QTest::addRow("utf-8 %u", seed) << seed << false;
    for (quint32 seed = 117; seed <= 120; ++seed)
        QTest::addRow("utf-16 with lone surrogates %u", seed) << seed << true;
}

void Tst_shadersources::scannersMatchPatternsOnRandomSources() {
    QFETCH(quint32, seed);
    QFETCH(bool, utf16);
    QRandomGenerator random(seed);
    TestTree tree;
    for (int i = 0; i < 50; ++i) {
        const QString source = randomSource(random, utf16);
        const QString path = tree.write(u"s.slang"_s, utf16 ? utf16le(source) : source.toUtf8());
        const QString difference = scannerDifference(path);
        if (!difference.isEmpty()) {
            QFAIL(qPrintable(u"source %1 (%2): %3"_s.arg(
                QString::number(i), QString::fromLatin1(source.toUtf8().toHex(' ')), difference)));
        }
    }
}

QTEST_APPLESS_MAIN(Tst_shadersources)
#include "tst_shadersources.moc"
